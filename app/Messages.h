#pragma once

#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "forms/FormWriter.h"
#include "import/CellMarkupCheck.h"
#include "import/TableImport.h"
#include "import/TableReader.h"
#include "model/CellMerge.h"
#include "model/GridRect.h"
#include "model/PasteCells.h"

#include "app/PlatformServices.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The texts shown for what the core reports as data: refused changes, cells and ranges, files
// that give no table. Every such text is composed here, from the numbers the core gives.

// "行 4 は連結ｾﾙ 3,3 - 4,4 を分けるため移動できません": row (column) `from` stays, since its
// move would cut `block`.
QString RowMoveRefusedText(int from, const GridRect& block);
QString ColumnMoveRefusedText(int from, const GridRect& block);

// "選択範囲は連結ｾﾙ 3,3 - 4,4 を分けるため切り取りできません": the command, named by the source
// text of its unit ("切り取り", "ｺﾋﾟｰ", ...), would cut `block`.
QString RangeCutsBlockText(std::string_view command, const GridRect& block);

// A fill of one row in the first row, or one column in the first column.
QString NothingToFillText();

// A sort of a table with fewer than two body rows.
QString NothingToSortText();

// "ｾﾙ 3,2 は 2,2 と連結されています"
QString JoinedCellText(const JoinedCell& cell);

// "HTML5 形式では連結ｾﾙ 1,2 - 3,4 を行ｸﾞﾙｰﾌﾟの境界で切って書きます (ほか 2 個)": the first of
// the blocks the HTML5 form cuts at their row group's end and how many more it cuts; the empty
// text for none.
QString Html5CutText(const std::vector<GridRect>& cut);

// What assistive technology says of a grid cell beside its text: "ﾍｯﾀﾞｾﾙ" for a header cell,
// "1,1 - 2,2 の連結ｾﾙ" for a cell of that block, both for a header block's origin, nothing for a
// plain data cell.
QString CellDescriptionText(bool header, const std::optional<GridRect>& block);

// An insert of rows or columns that would take the table past its largest size.
QString InsertRefusedText();

QString PasteRefusedText(const PasteRefusal& refusal);

// Why typing, F2 or a double click leaves the cell as it is, and how to change that.
// Find and replace: nothing found; a search that went on from the table's (area's) other end;
// replaced matches; cells holding a reader's match that were left as they are since their markup
// holds more than their text, which a replace over the markup reaches.
QString NotFoundText(const QString& text);
QString SearchWrappedText(bool backward);
QString ReplacedText(int count, int kept);

QString CellEditingOffText();

QString ImportRefusedText(ImportRefusal refusal);

// Why a table file was not read, `maxBytes` being the most that was asked for.
QString ReadFailedText(const FileContents& file, std::size_t maxBytes);

// The system's reason for error number `systemError` in the interface's language: the common
// ones translated, any other as the system words it.
QString SystemReasonText(int systemError);

// Why a file was not written: a file the user may not write, what is not a regular file, a full
// disk, or the system's reason.
QString ReplaceFailedText(const ReplaceResult& result);

// This run's recovery copy cannot be written, for that reason.
QString RecoveryUnsavedText(const ReplaceResult& result);

// "ｾﾙ 3,2 のﾏｰｸｱｯﾌﾟ: 閉じていない要素 <b>": the cell's text is not well-formed markup.
QString MarkupFaultText(const CellMarkupFault& cell);
// What keeps a text from being well-formed markup, as MarkupFaultText words it.
QString MarkupFaultKindText(const MarkupFault& fault);

// The undo history dropped its oldest step, as it does to stay within `budgetBytes`.
QString UndoDroppedText(std::size_t budgetBytes);

// Why the table reader gave no table, naming the limit it reached; empty for a cancel.
QString ReaderFailedText(const ReaderOutcome& outcome, const ReaderLimits& limits);

// The rows (columns) first to last that the row and column dialog applies to: "3 行" for one
// row, "2 - 5 行" for a range.
QString RowRangeText(int first, int last);
QString ColumnRangeText(int first, int last);

// Why the program does not start, for a start-up that ended with `exitCode` for the HTML
// version.
QString VersionRefusedText(int exitCode);

// The tag list `file` lies beside the program but cannot be read, for the system's reason
// `systemError`.
QString TagListUnreadableText(const QString& file, int systemError);

// The window's title: the caption and the program's name; once the table has a file, the file's
// name between them, marked with "*" while the table is modified, and first when there is no
// caption.
QString WindowTitle(const std::string& caption, const std::optional<std::filesystem::path>& file,
                    bool modified);

// The index of the button of a question that gives `answer`, as PlatformServices::Ask returns
// it; each question's answers are its buttons in order.
template <class Answer> constexpr int ButtonOf(Answer answer) {
    return static_cast<int>(answer);
}

// Before a modified table is lost: 保存 (focused), 保存しない, ｷｬﾝｾﾙ (Esc); the question names the
// table's file when it has one.
enum class SaveAnswer { save, discard, cancel };
Question SaveQuestion(const std::optional<std::filesystem::path>& file = std::nullopt);
// At start, for a copy left by a run that ended without saving: 復元 (focused), 破棄. The question
// names the table's file when the copy has one, and the time the copy was written (`written`, as
// it is shown).
enum class RestoreAnswer { restore, discard };
Question RestoreQuestion(const std::optional<std::filesystem::path>& file = std::nullopt,
                         const QString& written = QString());

// A file name as it is shown: the system's bytes decoded as Qt decodes file names.
QString ShownName(const std::filesystem::path& file);

// The name of a markup language as menus and file dialogs give it ("MediaWiki").
QString FormTitle(TableLanguage language);
// What a language other than HTML could not hold of the table it wrote, and the cells whose
// markup it kept as text: "MediaWiki: ｾﾙ 3,2 (ほか 4 ｾﾙ) のﾏｰｸｱｯﾌﾟは文字のまま"; empty when
// nothing was lost.
QString FormNotesText(TableLanguage language, const FormNotes& notes);
// Why 名前を付けて保存 in another language does not write over an HTML page.
QString ExportOntoPageText();

QString OpenFailedText(const QString& name, const QString& why);
QString SaveFailedText(const QString& name, const QString& why);
// The recent file chosen is no longer there, and leaves the list.
QString RecentFileGoneText(const std::filesystem::path& file);
// An item of the recent files menu, numbered from 1 with that number's access key.
QString RecentFileItemText(int number, const std::filesystem::path& file);
QString NoRecentFilesText();
// A page that holds more than one table: which one to open, each named by its label, size and
// line.
QString TableChoiceText(const QString& name);
QStringList TableChoiceItems(const std::vector<PageTable>& tables);
// Before a table goes back into a page that changed on disk since it was opened or saved (or
// is gone): 上書き保存 overwrites it with the page as it was read (offered only while those bytes
// are known, `asRead`), 最新のﾍﾟｰｼﾞに入れる puts the table into the page as it is now, keeping
// the other program's change, ｷｬﾝｾﾙ (focused, Esc) keeps the file.
enum class PageChangedAnswer { overwrite, latestPage, keep };
Question PageChangedQuestion(const QString& name, bool asRead);
// The answer to PageChangedQuestion(name, asRead) for the button at `index`.
PageChangedAnswer PageChangedAnswerAt(int index, bool asRead);
// Before a save onto a file that is not the table's own page: 置き換える表を選ぶ (focused) puts
// the table in place of one of its tables, ﾍﾟｰｼﾞ全体 replaces the file by a new page, ｷｬﾝｾﾙ (Esc).
enum class OtherPageAnswer { replaceTable, replacePage, keep };
Question OtherPageQuestion(const QString& name);
// Which table of the page the table takes the place of.
QString ReplacedTableChoiceText(const QString& name);
// The page changed on disk holds several tables and none is certainly the table: which one.
QString ChangedPageChoiceText(const QString& name);
// The page's tables cannot be told apart from its bytes for certain (its place is not known).
QString TablePlaceUnknownText();
// The page's charset cannot be written on this system.
QString PageNotWritableText(const std::string& charset);

// A recovery copy that gives no table, for the reason `why`: 残す (focused, Esc) keeps it for a
// later start, 破棄 removes it.
enum class UnreadableCopyAnswer { keep, discard };
Question RecoveryUnreadableQuestion(const std::filesystem::path& copy, const QString& why);
// Why a recovery copy gave no table: its bytes do not begin as a copy does.
QString NotARecoveryCopyText();

} // namespace cq
