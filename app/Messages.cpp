/*
 * Turns the editor's refusals, failures, results and choices into the Japanese text the user sees,
 * either as plain strings or as Question records with their buttons. The functions keep no
 * changing state between calls. Reasons are built in layers: SystemReasonText words an error
 * number, ReplaceFailedText and ReaderFailedText embed it, and functions such as OpenFailedText
 * take a finished reason as an argument. The Japanese literals are also the lookup keys for
 * translate, so rewording one detaches any translation stored for it. In a Question the buttons
 * must stand in the order of the answer enum, because ButtonOf turns an answer into a button
 * index.
 */
#include "app/Messages.h"

#include <QCoreApplication>

#include "model/TableLimits.h"
#include "qt/QtText.h"

#include "setup/VersionDetection.h"
#include <QCoreApplication>
#include <QFile>

#include <QStringList>

#include <cerrno>
#include <system_error>

namespace cq {

namespace {

// `unit` is the already translated word for row or column. The block is given as left,top -
// right,bottom, so column comes before row, as in the other cell messages here.
QString MoveRefusedText(const QString& unit, int from, const GridRect& block) {
    return QCoreApplication::translate("Messages",
                                       "%1 %2 は連結ｾﾙ %3,%4 - %5,%6 を分けるため移動できません")
        .arg(unit)
        .arg(from)
        .arg(block.left)
        .arg(block.top)
        .arg(block.right)
        .arg(block.bottom);
}

// `one` names a single row or column by its number, `range` a range by its first and last.
QString RangeText(int first, int last, const QString& one, const QString& range) {
    // With first and last both 3 only `one` is used, giving "3 行"; with 3 and 5 `range` gives "3 -
    // 5 行". `one` therefore needs one place marker and `range` two.
    return first == last ? one.arg(first) : range.arg(first).arg(last);
}

// A named pipe, a socket or a device where a file was to be read or written.
QString NotRegularFileText() {
    // Shared by ReadFailedText and ReplaceFailedText, so that reading and writing report this case
    // in the same words.
    return QCoreApplication::translate("Messages", "通常のﾌｧｲﾙではありません");
}

// A file in `form` without a byte-order mark.
QString UnmarkedUnicodeText(const QString& form) {
    // `form` is an encoding name such as "UTF-16LE", put in untranslated; the advice to save with
    // a mark or as UTF-8 is the same for the four forms that ImportRefusedText passes.
    return QCoreApplication::translate(
               "Messages", "%1 (BOM なし) のﾌｧｲﾙは読めません。BOM 付きか UTF-8 で保存してください")
        .arg(form);
}

} // namespace

QString RowMoveRefusedText(int from, const GridRect& block) {
    return MoveRefusedText(QCoreApplication::translate("Messages", "行"), from, block);
}

QString ColumnMoveRefusedText(int from, const GridRect& block) {
    return MoveRefusedText(QCoreApplication::translate("Messages", "列"), from, block);
}

// `command` is the name of an edit unit and is looked up in the "EditUnit" context, not in
// "Messages"; a name without a translation appears as it is.
QString RangeCutsBlockText(std::string_view command, const GridRect& block) {
    return QCoreApplication::translate("Messages",
                                       "選択範囲は連結ｾﾙ %1,%2 - %3,%4 を分けるため%5できません")
        .arg(block.left)
        .arg(block.top)
        .arg(block.right)
        .arg(block.bottom)
        .arg(QCoreApplication::translate("EditUnit", std::string(command).c_str()));
}

QString NothingToFillText() {
    return QCoreApplication::translate("Messages", "ｺﾋﾟｰ元の行または列がありません");
}

QString NothingToSortText() {
    return QCoreApplication::translate("Messages", "並べ替える本体の行が 2 行以上ありません");
}

// Names the cell asked about first and then the origin cell of the block it belongs to, each as
// column,row.
QString JoinedCellText(const JoinedCell& cell) {
    return QCoreApplication::translate("Messages", "ｾﾙ %1,%2 は %3,%4 と連結されています")
        .arg(cell.col)
        .arg(cell.row)
        .arg(cell.originCol)
        .arg(cell.originRow);
}

// Only the first block is named, and the others are counted. Three cut blocks give the first one's
// corners followed by " (ほか 2 個)". An empty list gives an empty string, which MarkupPane::Build
// uses to hide its label.
QString Html5CutText(const std::vector<GridRect>& cut) {
    if (cut.empty()) {
        return {};
    }
    const GridRect& block = cut.front();
    QString text =
        QCoreApplication::translate(
            "Messages", "HTML5 形式では連結ｾﾙ %1,%2 - %3,%4 を行ｸﾞﾙｰﾌﾟの境界で切って書きます")
            .arg(block.left)
            .arg(block.top)
            .arg(block.right)
            .arg(block.bottom);
    if (cut.size() > 1) {
        text += QCoreApplication::translate("Messages", " (ほか %1 個)").arg(cut.size() - 1);
    }
    return text;
}

// The parts are independent: a header cell that is also a joined block yields both, separated by
// "、", and a plain cell yields an empty string.
QString CellDescriptionText(bool header, const std::optional<GridRect>& block) {
    QStringList parts;
    if (header) {
        parts.append(QCoreApplication::translate("Messages", "ﾍｯﾀﾞｾﾙ"));
    }
    if (block) {
        parts.append(QCoreApplication::translate("Messages", "%1,%2 - %3,%4 の連結ｾﾙ")
                         .arg(block->left)
                         .arg(block->top)
                         .arg(block->right)
                         .arg(block->bottom));
    }
    return parts.join(QCoreApplication::translate("Messages", "、"));
}

QString InsertRefusedText() {
    // The limits come from the model's constants, columns before rows, so the message follows a
    // change of kMaxDataColumns or kMaxDataRows by itself.
    return QCoreApplication::translate("Messages", "挿入すると%1桁×%2行を超えるため挿入できません")
        .arg(kMaxDataColumns)
        .arg(kMaxDataRows);
}

// The two alternatives with their own wording are tested first, and whatever else the variant
// holds is reported as exceeding the table size. A new alternative in PasteRefusal needs its own
// test above that last return, or it will get the size message.
QString PasteRefusedText(const PasteRefusal& refusal) {
    if (std::holds_alternative<NothingToPaste>(refusal)) {
        return QCoreApplication::translate("Messages",
                                           "ｸﾘｯﾌﾟﾎﾞｰﾄﾞに貼り付けられるﾃﾞｰﾀがありません");
    }
    if (std::holds_alternative<BlockCut>(refusal)) {
        return QCoreApplication::translate(
            "Messages", "貼り付け先が連結ｾﾙの一部にかかるため貼り付けできません");
    }
    return QCoreApplication::translate("Messages",
                                       "貼り付けると%1桁×%2行を超えるため貼り付けできません")
        .arg(kMaxDataColumns)
        .arg(kMaxDataRows);
}

QString NotFoundText(const QString& text) {
    return QCoreApplication::translate("Messages", "「%1」は見つかりません").arg(text);
}

// `backward` tells the direction of the search: going backward it reached the top and went on from
// the end, going forward the reverse.
QString SearchWrappedText(bool backward) {
    return backward
               ? QCoreApplication::translate("Messages", "先頭まで検索したので末尾から続けました")
               : QCoreApplication::translate("Messages", "末尾まで検索したので先頭から続けました");
}

// `count` is the number of replacements made, `kept` the number of cells left alone because they
// contain formatting. The second sentence is added only when there are such cells, so count 4 with
// kept 0 gives just "4 件置換しました".
QString ReplacedText(int count, int kept) {
    QString text = QCoreApplication::translate("Messages", "%1 件置換しました").arg(count);
    if (kept > 0) {
        text += QCoreApplication::translate(
                    "Messages", " (書式を含む %1 個のｾﾙはﾏｰｸｱｯﾌﾟとしてなら置換できます)")
                    .arg(kept);
    }
    return text;
}

QString CellEditingOffText() {
    return QCoreApplication::translate("Messages",
                                       "入力するには 編集 > ｾﾙ編集可能(E) をｵﾝにしてください");
}

QString ImportRefusedText(ImportRefusal refusal) {
    // There is no default label, so a compiler that checks enum switches can point out a new
    // refusal without a text. The empty return at the end serves only values outside the enum.
    switch (refusal) {
    case ImportRefusal::noTable:
        return QCoreApplication::translate("Messages", "ﾃｰﾌﾞﾙがありません");
    case ImportRefusal::noCells:
        return QCoreApplication::translate("Messages", "ﾃｰﾌﾞﾙにｾﾙがありません");
    case ImportRefusal::tooLarge:
        return QCoreApplication::translate("Messages", "ﾃｰﾌﾞﾙが%1桁×%2行を超えています")
            .arg(kMaxDataColumns)
            .arg(kMaxDataRows);
    case ImportRefusal::utf16leWithoutMark:
        return UnmarkedUnicodeText(QStringLiteral("UTF-16LE"));
    case ImportRefusal::utf16beWithoutMark:
        return UnmarkedUnicodeText(QStringLiteral("UTF-16BE"));
    case ImportRefusal::utf32leWithoutMark:
        return UnmarkedUnicodeText(QStringLiteral("UTF-32LE"));
    case ImportRefusal::utf32beWithoutMark:
        return UnmarkedUnicodeText(QStringLiteral("UTF-32BE"));
    }
    return {};
}

// `maxBytes` must be the limit the read was made with, since the file result does not supply it
// here. ReadFailure::none gives an empty string.
QString ReadFailedText(const FileContents& file, std::size_t maxBytes) {
    switch (file.failure) {
    case ReadFailure::none:
        break;
    case ReadFailure::system:
        return SystemReasonText(file.systemError);
    case ReadFailure::notRegularFile:
        return NotRegularFileText();
    case ReadFailure::tooLarge:
        // Integer division, so the limit is shown in whole MiB: 67108864 bytes give 64, and a
        // remainder is dropped.
        return QCoreApplication::translate("Messages", "%1 MiB を超えています")
            .arg(maxBytes / (1024 * 1024));
    }
    return {};
}

// `systemError` is an errno value. The common ones have their own wording here, and the rest fall
// back to the system's message, whose language this code does not choose.
QString SystemReasonText(int systemError) {
    switch (systemError) {
    case ENOENT:
        return QCoreApplication::translate("Messages", "ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません");
    case EACCES:
        return QCoreApplication::translate("Messages", "ｱｸｾｽが拒否されました");
    case EPERM:
        return QCoreApplication::translate("Messages", "その操作は許可されていません");
    case EEXIST:
        return QCoreApplication::translate("Messages", "同じ名前のﾌｧｲﾙがあります");
    case ENOTDIR:
        return QCoreApplication::translate("Messages", "ﾌｫﾙﾀﾞではありません");
    case EISDIR:
        return QCoreApplication::translate("Messages", "ﾌｫﾙﾀﾞです");
    case ENOSPC:
        return QCoreApplication::translate("Messages", "ﾃﾞｨｽｸに空きがありません");
    case EDQUOT:
        return QCoreApplication::translate("Messages", "ﾃﾞｨｽｸの使用量の上限を超えました");
    case EROFS:
        return QCoreApplication::translate("Messages", "読み取り専用のﾌｧｲﾙｼｽﾃﾑです");
    case ENAMETOOLONG:
        return QCoreApplication::translate("Messages", "名前が長すぎます");
    case ELOOP:
        return QCoreApplication::translate("Messages", "ｼﾝﾎﾞﾘｯｸﾘﾝｸが多すぎます");
    case EIO:
        return QCoreApplication::translate("Messages", "入出力ｴﾗｰです");
    case EBUSY:
        return QCoreApplication::translate("Messages", "使用中です");
    // The limit per process and the one for the whole system share a text, as both mean that too
    // many files are open.
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("Messages", "開いているﾌｧｲﾙが多すぎます");
    case ENOMEM:
        return QCoreApplication::translate("Messages", "ﾒﾓﾘが足りません");
    case EFBIG:
        return QCoreApplication::translate("Messages", "ﾌｧｲﾙが大きすぎます");
    case EINVAL:
        return QCoreApplication::translate("Messages", "引数が正しくありません");
    default:
        return FromUtf8(std::system_category().message(systemError));
    }
}

QString ReplaceFailedText(const ReplaceResult& result) {
    switch (result.failure) {
    case ReplaceFailure::none:
        break;
    case ReplaceFailure::notRegularFile:
        return NotRegularFileText();
    case ReplaceFailure::readOnly:
        return QCoreApplication::translate("Messages", "読み取り専用のﾌｧｲﾙです");
    // The braces give `reason` a scope of its own; without them a label added after this one would
    // jump past its initialization, which C++ forbids.
    case ReplaceFailure::system: {
        const QString reason = SystemReasonText(result.systemError);
        // A full disk and an exhausted quota get a common lead sentence with the exact reason in
        // parentheses, while other errors show the reason alone.
        return result.systemError == ENOSPC || result.systemError == EDQUOT
                   ? QCoreApplication::translate("Messages", "ﾃﾞｨｽｸの空きが足りません (%1)")
                         .arg(reason)
                   : reason;
    }
    }
    return {};
}

// `outcome.detail` changes meaning with the failure: an errno value when the process could not be
// started, a signal number or an exit code when it crashed. No failure and a cancelled read both
// give an empty string, so there is nothing to show when the user stopped the read.
QString ReaderFailedText(const ReaderOutcome& outcome, const ReaderLimits& limits) {
    switch (outcome.failure) {
    case ReaderFailure::none:
    case ReaderFailure::cancelled:
        break;
    case ReaderFailure::notStarted:
        return QCoreApplication::translate("Messages", "表を読み込むﾌﾟﾛｾｽを起動できません: %1")
            .arg(SystemReasonText(outcome.detail));
    case ReaderFailure::crashed:
        return QCoreApplication::translate("Messages", "表を読み込むﾌﾟﾛｾｽが異常終了しました (%1)")
            .arg((outcome.bySignal ? QCoreApplication::translate("Messages", "ｼｸﾞﾅﾙ %1")
                                   : QCoreApplication::translate("Messages", "終了ｺｰﾄﾞ %1"))
                     .arg(outcome.detail));
    case ReaderFailure::timeLimit:
        return QCoreApplication::translate(
                   "Messages", "処理時間の上限 (%1 秒) を超えたため読み込みを中止しました")
            .arg(limits.cpuSeconds);
    case ReaderFailure::waitLimit:
        return QCoreApplication::translate(
                   "Messages", "待ち時間の上限 (%1 秒) を超えたため読み込みを中止しました")
            .arg(limits.wait.count() / 1000);
    case ReaderFailure::memoryLimit:
        return QCoreApplication::translate("Messages",
                                           "ﾒﾓﾘの上限 (%1 MiB) を超えたため読み込みを中止しました")
            .arg(limits.memoryBytes >> 20);
    case ReaderFailure::badAnswer:
        return QCoreApplication::translate("Messages", "表を読み込むﾌﾟﾛｾｽの結果が正しくありません");
    }
    return {};
}

// Expects a result that failed; with ReplaceFailure::none the part after the colon would be empty.
QString RecoveryUnsavedText(const ReplaceResult& result) {
    return QCoreApplication::translate("Messages", "回復用ﾌｧｲﾙを保存できません: %1")
        .arg(ReplaceFailedText(result));
}

QString MarkupFaultKindText(const MarkupFault& fault) {
    // Converted ahead of the switch because three of the kinds name the element; the stray
    // character and comment kinds leave it unused.
    const QString element = FromUtf8(fault.element);
    switch (fault.kind) {
    case MarkupFaultKind::strayLessThan:
        return QCoreApplication::translate("Messages", "ﾀｸﾞでない < (文字なら &lt;)");
    case MarkupFaultKind::strayAmpersand:
        return QCoreApplication::translate("Messages", "参照でない & (文字なら &amp;)");
    case MarkupFaultKind::unknownElement:
        return QCoreApplication::translate("Messages", "HTML にない要素 <%1>").arg(element);
    case MarkupFaultKind::unclosedElement:
        return QCoreApplication::translate("Messages", "閉じていない要素 <%1>").arg(element);
    case MarkupFaultKind::endTagWithoutStart:
        return QCoreApplication::translate("Messages", "開始ﾀｸﾞのない終了ﾀｸﾞ </%1>").arg(element);
    case MarkupFaultKind::unclosedComment:
        return QCoreApplication::translate("Messages", "閉じていないｺﾒﾝﾄ <!--");
    }
    return {};
}

QString MarkupFaultText(const CellMarkupFault& cell) {
    // The fault text goes in last, after the numbers, so a percent sign in an element name cannot
    // be taken for a place marker by a later arg call.
    return QCoreApplication::translate("Messages", "ｾﾙ %1,%2 のﾏｰｸｱｯﾌﾟ: %3")
        .arg(cell.col)
        .arg(cell.row)
        .arg(MarkupFaultKindText(cell.fault));
}

QString UndoDroppedText(std::size_t budgetBytes) {
    return QCoreApplication::translate(
               "Messages", "元に戻せる操作が %1 MiB を超えたため、古い操作から取り消せなくなります")
        .arg(budgetBytes / (1024 * 1024));
}

QString RowRangeText(int first, int last) {
    return RangeText(first, last, QCoreApplication::translate("Messages", "%1 行"),
                     QCoreApplication::translate("Messages", "%1 - %2 行"));
}

QString ColumnRangeText(int first, int last) {
    return RangeText(first, last, QCoreApplication::translate("Messages", "%1 桁"),
                     QCoreApplication::translate("Messages", "%1 - %2 桁"));
}

QString VersionRefusedText(int exitCode) {
    // Only kExitVersionUnknown is told apart; any other code is worded as a version too old for
    // tables, so callers should pass only codes that refuse the version.
    return exitCode == kExitVersionUnknown
               ? QCoreApplication::translate("Messages", "HTMLﾊﾞｰｼﾞｮﾝが判断できません")
               : QCoreApplication::translate("Messages",
                                             "HTMLﾊﾞｰｼﾞｮﾝが3.2未満ではﾃｰﾌﾞﾙは使用できません");
}

QString TagListUnreadableText(const QString& file, int systemError) {
    return QCoreApplication::translate("Messages", "ﾀｸﾞﾘｽﾄ \"%1\" を読めません。\n%2")
        .arg(file, SystemReasonText(systemError));
}

// Decodes the path's native bytes the way Qt decodes file names, and shows the path as given;
// callers that want just the last component pass filename(). It relies on native() being a narrow
// string, as it is on POSIX systems.
QString ShownName(const std::filesystem::path& file) {
    return QFile::decodeName(QByteArray::fromStdString(file.native()));
}

// Caption "A" and a modified file b.html give "A - b.html* - Cellquilt". The separator before the
// file name is left out when the caption is empty, and the star belongs to the file name, so it
// appears only when there is a file.
QString WindowTitle(const std::string& caption, const std::optional<std::filesystem::path>& file,
                    bool modified) {
    QString title = FromUtf8(caption);
    if (file) {
        title +=
            (title.isEmpty() ? QString() : QStringLiteral(" - ")) + ShownName(file->filename());
        if (modified) {
            title += QLatin1Char('*');
        }
    }
    title += QStringLiteral(" - Cellquilt");
    // Qt takes "[*]" in a title for the place of its modified mark; doubled, it stands as typed.
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

// The last two values are button indexes: the one with the focus, then the one the Escape key
// stands for. Escape therefore cancels and does not discard the changes.
Question SaveQuestion(const std::optional<std::filesystem::path>& file) {
    return Question{
        file ? QCoreApplication::translate("Messages", "ﾌｧｲﾙ \"%1\" への変更を保存しますか?")
                   .arg(ShownName(file->filename()))
             : QCoreApplication::translate("Messages", "変更を保存しますか?"),
        {QCoreApplication::translate("Messages", "保存(&S)"),
         QCoreApplication::translate("Messages", "保存しない(&N)"),
         QCoreApplication::translate("Messages", "ｷｬﾝｾﾙ")},
        ButtonOf(SaveAnswer::save),
        ButtonOf(SaveAnswer::cancel)};
}

// `written` is the time text of the copy and decides the wording. When it is empty the short
// question is asked even if a file is known; otherwise the file name is included when there is
// one.
Question RestoreQuestion(const std::optional<std::filesystem::path>& file, const QString& written) {
    const QString text =
        written.isEmpty()
            ? QCoreApplication::translate("Messages", "保存されていない表があります。復元しますか?")
        : file ? QCoreApplication::translate(
                     "Messages",
                     "保存されていない表があります (ﾌｧｲﾙ \"%1\"、%2 に書かれたｺﾋﾟｰ)。復元しますか?")
                     .arg(ShownName(file->filename()), written)
               : QCoreApplication::translate(
                     "Messages", "保存されていない表があります (%1 に書かれたｺﾋﾟｰ)。復元しますか?")
                     .arg(written);
    return Question{text,
                    {QCoreApplication::translate("Messages", "復元(&R)"),
                     QCoreApplication::translate("Messages", "破棄(&D)")},
                    ButtonOf(RestoreAnswer::restore),
                    -1};
}

QString OpenFailedText(const QString& name, const QString& why) {
    return QCoreApplication::translate("Messages", "ﾌｧｲﾙ \"%1\" を開けません。\n%2").arg(name, why);
}

QString SaveFailedText(const QString& name, const QString& why) {
    return QCoreApplication::translate("Messages", "ﾌｧｲﾙ \"%1\" を保存できません。\n%2")
        .arg(name, why);
}

QString TableChoiceText(const QString& name) {
    return QCoreApplication::translate("Messages",
                                       "ﾌｧｲﾙ \"%1\" には表が複数あります。開く表を選んでください。")
        .arg(name);
}

// Item i describes tables[i], so a chosen index can be used on the vector directly; only the
// number shown starts at 1.
QStringList TableChoiceItems(const std::vector<PageTable>& tables) {
    QStringList items;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const PageTable& table = tables[i];
        // A table without any label text still needs something readable in the list.
        const QString label = table.label.empty()
                                  ? QCoreApplication::translate("Messages", "(文字なし)")
                                  : QString::fromStdString(table.label);
        items.push_back(QCoreApplication::translate("Messages", "%1: %2 (%3桁×%4行、%5行目)")
                            .arg(i + 1)
                            .arg(label)
                            .arg(table.columns)
                            .arg(table.rows)
                            .arg(static_cast<qulonglong>(table.line)));
    }
    return items;
}

// `asRead` decides whether plain overwriting is offered. Focus and Escape both rest on keeping the
// file, so neither a quick Enter nor Escape loses anything. The index that comes back must go
// through PageChangedAnswerAt with the same `asRead`.
Question PageChangedQuestion(const QString& name, bool asRead) {
    Question question{QCoreApplication::translate(
                          "Messages", "ﾌｧｲﾙ \"%1\" は開いた後でほかで変更されています。上書きする"
                                      "と、その変更は失われます。最新のﾍﾟｰｼﾞに入れると、その変更"
                                      "を残して表だけを入れます。")
                          .arg(name),
                      {QCoreApplication::translate("Messages", "上書き保存(&O)"),
                       QCoreApplication::translate("Messages", "最新のﾍﾟｰｼﾞに入れる(&M)"),
                       QCoreApplication::translate("Messages", "ｷｬﾝｾﾙ")},
                      ButtonOf(PageChangedAnswer::keep),
                      ButtonOf(PageChangedAnswer::keep)};
    if (!asRead) {
        // Removing the first button moves the rest down by one, so both indexes move along: cancel
        // goes from 2 to 1.
        question.buttons.erase(question.buttons.begin());
        --question.focused;
        --question.escape;
    }
    return question;
}

// Undoes the shift made by PageChangedQuestion. Without the overwrite button, index 0 becomes 1,
// the latest page, and 1 becomes 2, keep. A negative index is not shifted, since -1 would
// otherwise turn into 0 and mean overwrite.
PageChangedAnswer PageChangedAnswerAt(int index, bool asRead) {
    if (!asRead && index >= 0) {
        ++index;
    }
    // Only the two writing answers are accepted by value; everything else, including a dialog
    // closed without a choice, counts as keep.
    return index == ButtonOf(PageChangedAnswer::overwrite) ||
                   index == ButtonOf(PageChangedAnswer::latestPage)
               ? static_cast<PageChangedAnswer>(index)
               : PageChangedAnswer::keep;
}

// Focus starts on replacing one table, the choice that leaves the rest of the page alone, and
// Escape leaves the file as it is.
Question OtherPageQuestion(const QString& name) {
    return Question{QCoreApplication::translate(
                        "Messages",
                        "ﾌｧｲﾙ \"%1\" はすでにあります。\nこのﾍﾟｰｼﾞの表を置き換えますか、"
                        "ﾍﾟｰｼﾞ全体を置き換えますか?")
                        .arg(name),
                    {QCoreApplication::translate("Messages", "置き換える表を選ぶ(&T)"),
                     QCoreApplication::translate("Messages", "ﾍﾟｰｼﾞ全体(&W)"),
                     QCoreApplication::translate("Messages", "ｷｬﾝｾﾙ")},
                    ButtonOf(OtherPageAnswer::replaceTable),
                    ButtonOf(OtherPageAnswer::keep)};
}

QString ReplacedTableChoiceText(const QString& name) {
    return QCoreApplication::translate(
               "Messages", "ﾌｧｲﾙ \"%1\" には表が複数あります。置き換える表を選んでください。")
        .arg(name);
}

QString ChangedPageChoiceText(const QString& name) {
    return QCoreApplication::translate("Messages",
                                       "ﾌｧｲﾙ \"%1\" の中でこの表がどれか確かではありません。"
                                       "置き換える表を選んでください。")
        .arg(name);
}

QString TablePlaceUnknownText() {
    return QCoreApplication::translate(
        "Messages", "このﾍﾟｰｼﾞでは表の位置を確かめられないため、表を入れられません");
}

QString PageNotWritableText(const std::string& charset) {
    return QCoreApplication::translate("Messages", "このｼｽﾃﾑでは文字ｺｰﾄﾞ %1 で書き込めません")
        .arg(QString::fromStdString(charset));
}

QString RecentFileGoneText(const std::filesystem::path& file) {
    return QCoreApplication::translate("Messages", "ﾌｧｲﾙ \"%1\" はありません。一覧から外します。")
        .arg(ShownName(file));
}

QString RecentFileItemText(int number, const std::filesystem::path& file) {
    // "&1" to "&9", then "1&0".
    const QString digits = QString::number(number);
    // Splits off the last digit so that the mnemonic mark comes right before it: 10 becomes "1" +
    // "&" + "0".
    const QString key = digits.left(digits.size() - 1) + QLatin1Char('&') + digits.right(1);
    QString name = ShownName(file);
    // An ampersand in a menu text marks a mnemonic, so those in the name are doubled: "a&b.html"
    // is shown as typed only when passed as "a&&b.html".
    return key + QLatin1Char(' ') + name.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString NoRecentFilesText() {
    return QCoreApplication::translate("Messages", "(なし)");
}

// `why` is a finished reason text. Both focus and Escape are on keeping the copy, so discarding it
// takes a deliberate choice.
Question RecoveryUnreadableQuestion(const std::filesystem::path& copy, const QString& why) {
    return Question{QCoreApplication::translate(
                        "Messages", "保存されていない表 \"%1\" を読めません。\n%2\n"
                                    "破棄するまで、次に起動したときにもう一度尋ねます。")
                        .arg(ShownName(copy), why),
                    {QCoreApplication::translate("Messages", "残す(&K)"),
                     QCoreApplication::translate("Messages", "破棄(&D)")},
                    ButtonOf(UnreadableCopyAnswer::keep),
                    ButtonOf(UnreadableCopyAnswer::keep)};
}

QString NotARecoveryCopyText() {
    return QCoreApplication::translate("Messages", "回復用ﾌｧｲﾙの形になっていません");
}

} // namespace cq

namespace cq {

QString FormTitle(TableLanguage language) {
    switch (language) {
    case TableLanguage::markdown:
        return QStringLiteral("Markdown");
    case TableLanguage::mediaWiki:
        return QStringLiteral("MediaWiki");
    case TableLanguage::latex:
        return QStringLiteral("LaTeX");
    case TableLanguage::restructuredText:
        return QStringLiteral("reStructuredText");
    case TableLanguage::asciiDoc:
        return QStringLiteral("AsciiDoc");
    // HTML leaves the switch for the return below, which also catches a value outside the enum, so
    // the result is never empty.
    case TableLanguage::html:
        break;
    }
    return QStringLiteral("HTML");
}

// Collects up to three remarks and joins them with "。" behind the form's title. When nothing was
// lost or changed the result is empty, without even the title.
QString FormNotesText(TableLanguage language, const FormNotes& notes) {
    // Each flag is paired with its wording, and the order here is the order in the message.
    // QT_TRANSLATE_NOOP only marks the literals for the translation tools; the lookup happens in
    // the loop below and must use the same "Messages" context. A new loss flag needs a row here to
    // be mentioned.
    static constexpr std::pair<FormLoss, const char*> kLosses[] = {
        {lostBlocks, QT_TRANSLATE_NOOP("Messages", "連結ｾﾙ")},
        {lostHeaderRows, QT_TRANSLATE_NOOP("Messages", "2 行目からのﾍｯﾀﾞ行")},
        {lostHeaderCells, QT_TRANSLATE_NOOP("Messages", "ﾍｯﾀﾞ行の外のﾍｯﾀﾞｾﾙ")},
        {lostFooterRows, QT_TRANSLATE_NOOP("Messages", "ﾌｯﾀ行")},
        {lostCaption, QT_TRANSLATE_NOOP("Messages", "ｷｬﾌﾟｼｮﾝ")},
        {lostCellAlignments, QT_TRANSLATE_NOOP("Messages", "ｾﾙと行の配置")},
    };
    QStringList parts;
    if (notes.writtenAsHtml) {
        parts.append(QCoreApplication::translate("Messages", "表は HTML5 の形式で書きました"));
    }
    QStringList lost;
    for (const auto& [loss, text] : kLosses) {
        // `losses` is a set of bits, so several rows can match. With lostBlocks and lostCaption
        // set, the remark reads "連結ｾﾙ、ｷｬﾌﾟｼｮﾝ は書けません".
        if ((notes.losses & loss) != 0) {
            lost.append(QCoreApplication::translate("Messages", text));
        }
    }
    if (!lost.isEmpty()) {
        parts.append(QCoreApplication::translate("Messages", "%1 は書けません")
                         .arg(lost.join(QCoreApplication::translate("Messages", "、"))));
    }
    if (!notes.keptMarkup.empty()) {
        const KeptMarkupCell& first = notes.keptMarkup.front();
        // The list is not empty here, so the subtraction cannot wrap around. Three kept cells give
        // 2 others, and a single one selects the wording without a count.
        const auto others = static_cast<int>(notes.keptMarkup.size() - 1);
        parts.append((others > 0
                          ? QCoreApplication::translate(
                                "Messages", "ｾﾙ %1,%2 (ほか %3 ｾﾙ) のﾏｰｸｱｯﾌﾟは文字のまま書きました")
                                .arg(first.col)
                                .arg(first.row)
                                .arg(others)
                          : QCoreApplication::translate("Messages",
                                                        "ｾﾙ %1,%2 のﾏｰｸｱｯﾌﾟは文字のまま書きました")
                                .arg(first.col)
                                .arg(first.row)));
    }
    if (parts.isEmpty()) {
        return {};
    }
    return QStringLiteral("%1: %2").arg(FormTitle(language),
                                        parts.join(QCoreApplication::translate("Messages", "。")));
}

QString ExportOntoPageText() {
    return QCoreApplication::translate(
        "Messages", "HTML ﾍﾟｰｼﾞには書きません。別の名前 (拡張子) を付けてください");
}

} // namespace cq
