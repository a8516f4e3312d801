#include "app/RecoveryOffer.h"

#include "app/Messages.h"
#include "app/PlatformServices.h"
#include "app/TableReaderClient.h"
#include "files/FileRead.h"
#include "qt/QtText.h"

#include <QDateTime>
#include <QFileInfo>

namespace cq {

namespace {

// What reading a copy the user chose to restore came to: its table, or why it gives none, or
// nothing at all when the reading was cancelled (the copy is left for a later start).
struct CopyReading {
    std::optional<TableDocument> table{};
    QString why{};
    bool cancelled = false;
};

CopyReading ReadCopy(FileContents& bytes, const std::optional<ParsedRecoveryCopy>& parsed,
                     TableReaderClient& reader, const TableDocument& base) {
    if (!parsed) {
        return {std::nullopt, bytes.failure != ReadFailure::none
                                  ? ReadFailedText(bytes, kMaxTableFileBytes)
                                  : NotARecoveryCopyText()};
    }
    ReaderOutcome outcome = reader.ReadRecoveryCopy(parsed->markup, base);
    std::string().swap(bytes.bytes);
    if (outcome.failure == ReaderFailure::cancelled) {
        return {.cancelled = true};
    }
    if (outcome.failure != ReaderFailure::none) {
        return {std::nullopt, ReaderFailedText(outcome, reader.Limits())};
    }
    // A copy holds a table: text without one is no copy's, whatever a paste makes of it.
    if (!outcome.imported.table || outcome.imported.textsOnly) {
        return {std::nullopt,
                ImportRefusedText(outcome.imported.textsOnly ? ImportRefusal::noTable
                                                             : outcome.imported.refusal)};
    }
    return {std::move(outcome.imported.table)};
}

} // namespace

std::optional<RestoredCopy> RestoreAbandonedCopy(const std::filesystem::path& folder,
                                                 PlatformServices& services,
                                                 TableReaderClient& reader,
                                                 const TableDocument& base) {
    for (AbandonedCopy& copy : FindAbandonedCopies(folder)) {
        // Read first, so that the question can name the table's file.
        FileContents bytes = ReadWholeFile(copy.Path(), kMaxTableFileBytes);
        std::optional<ParsedRecoveryCopy> parsed = ParseRecoveryCopy(bytes.bytes);
        const QString written = QFileInfo(ShownName(copy.Path()))
                                    .lastModified()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        const int answer = services.Ask(
            nullptr, RestoreQuestion(parsed ? parsed->header.file : std::nullopt, written));
        if (answer == ButtonOf(RestoreAnswer::discard)) {
            copy.Discard();
        }
        if (answer != ButtonOf(RestoreAnswer::restore)) {
            continue; // discarded, or left for a later start
        }
        CopyReading read = ReadCopy(bytes, parsed, reader, base);
        if (read.table) {
            return RestoredCopy{std::move(*read.table), std::move(parsed->header), std::move(copy)};
        }
        if (!read.cancelled &&
            services.Ask(nullptr, RecoveryUnreadableQuestion(copy.Path(), read.why)) ==
                ButtonOf(UnreadableCopyAnswer::discard)) {
            copy.Discard();
        }
    }
    return std::nullopt;
}

} // namespace cq
