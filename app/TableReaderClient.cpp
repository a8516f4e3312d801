/*
 * Gets tables out of files, the clipboard and recovery copies by sending a request to the reader
 * program. All three ways end in ReadApart, which builds the request, runs the reading under a
 * TableReaderWait and returns its outcome. For a file, one open descriptor serves the whole path:
 * the reading, a second reading when the user picks another table, and the page's bytes, which
 * OpenedTableOf then joins to the table. A close asked for during a reading is remembered and
 * carried out once the wait is over.
 */
#include "app/TableReaderClient.h"

#include "app/Messages.h"
#include "app/PlatformServices.h"
#include "app/TableReaderWait.h"
#include "files/FileRead.h"
#include "model/TableEditor.h"
#include "page/TableFile.h"
#include "qt/QtText.h"
#include "setup/OutputSettings.h"

#include <QMainWindow>
#include <QTimer>

#include <malloc.h>
#include <unistd.h>

namespace cq {

namespace {

// Whether `place` lies in `bytes`.
bool PlaceFits(const TablePlace& place, std::string_view bytes) {
    // The first test keeps begin within bounds too, once end is checked. In 10 bytes a place from
    // 4 to 10 fits and one from 4 to 11 doesn't.
    return place.begin <= place.end && place.end <= bytes.size();
}

// The table a reading of a file gave, with the page's bytes when they hold its place: the table
// as read goes with its page, so that a save puts back only what changed.
std::optional<OpenedTable> OpenedTableOf(ReaderOutcome& outcome, FileContents& page,
                                         long long modified) {
    if (!outcome.imported.table) {
        return std::nullopt;
    }
    OpenedTable opened{std::move(*outcome.imported.table), std::nullopt,
                       outcome.imported.tableIndex, modified,
                       std::move(outcome.imported.pageTables)};
    const std::optional<TablePlace>& place = outcome.imported.place;
    // The page's bytes are read after the reader has finished, so a file that changed in between
    // may no longer hold the place. The table is opened all the same, only without its page.
    if (!place || page.failure != ReadFailure::none || !PlaceFits(*place, page.bytes)) {
        return opened;
    }
    std::shared_ptr<const KeptTable> kept;
    if (std::optional<TableCapture>& capture = outcome.imported.capture) {
        // This needs both the page's bytes and the table already in `opened`, so it has to come
        // before the bytes are moved away below.
        kept = KeptTableOf(page.bytes, *place, std::move(*capture), opened.table);
    }
    opened.page = PageWithTable{std::move(page.bytes), *place, std::move(kept)};
    return opened;
}

} // namespace

TableReaderClient::TableReaderClient(QMainWindow& window, PlatformServices& services,
                                     const TableEditor& editor, const OutputSettings& output,
                                     ReaderProgram program)
    : window_(window), services_(services), editor_(editor), output_(output),
      program_(std::move(program)) {}

CellReading TableReaderClient::ReadingOfCells(bool asPlainText) const {
    return CellReading{.withoutProducerNoise = !pasteKeepsFormatting_,
                       .asPlainText = asPlainText,
                       .lowerCaseTags = output_.lowerCaseTags};
}

std::optional<OpenedTable>
TableReaderClient::ReadFile(const std::filesystem::path& path, std::optional<std::size_t> index,
                            const QString& choiceText,
                            QString (*failed)(const QString&, const QString&)) {
    const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
    if (file.descriptor < 0) {
        if (failed != nullptr) {
            services_.ShowMessage(
                &window_,
                failed(ShownName(path), ReadFailedText(file.refusal, kMaxTableFileBytes)));
        }
        return std::nullopt;
    }
    // Taken from the open descriptor before the reading starts, so it belongs to the file being
    // read even if the path is given to another one meanwhile.
    const long long modified = ModifiedTimeOf(file.descriptor);
    FileContents page;
    std::optional<ReaderOutcome> outcome = ReadChosenTable(path, file, index, choiceText, page);
    std::optional<OpenedTable> opened =
        outcome ? OpenedTableOf(*outcome, page, modified) : std::nullopt;
    ::close(file.descriptor);
    // No message is shown for a table that was read, a choice or reading the user cancelled, or a
    // caller that passed no `failed`. In all but the first case `opened` is empty here.
    if (!outcome || opened || outcome->failure == ReaderFailure::cancelled || failed == nullptr) {
        return opened;
    }
    services_.ShowMessage(
        &window_, failed(ShownName(path), outcome->failure != ReaderFailure::none
                                              ? ReaderFailedText(*outcome, limits_)
                                              : ImportRefusedText(outcome->imported.refusal)));
    return std::nullopt;
}

std::optional<ReaderOutcome> TableReaderClient::ReadChosenTable(const std::filesystem::path& path,
                                                                const OpenedFile& file,
                                                                std::optional<std::size_t> index,
                                                                const QString& choiceText,
                                                                FileContents& page) {
    // Without an index the first table is read straight away, since that reading also brings the
    // list of the page's tables. The user is asked only when the list holds more than one.
    ReaderOutcome outcome = ReadTableOfFile(path, file, index.value_or(0), page);
    if (index || outcome.failure != ReaderFailure::none ||
        outcome.imported.pageTables.size() <= 1) {
        return outcome;
    }
    const int chosen =
        services_.AskChoice(&window_, choiceText, TableChoiceItems(outcome.imported.pageTables));
    // A negative answer means no choice was made; the empty result tells ReadFile to end without a
    // message.
    if (chosen < 0) {
        return std::nullopt;
    }
    // Table 0 has already been read, so only another choice costs a second reading: choosing 2
    // reads the file again for the table at 2.
    if (chosen > 0) {
        outcome = ReadTableOfFile(path, file, static_cast<std::size_t>(chosen), page);
    }
    return outcome;
}

// A table that can go back into its page keeps the page's bytes to go between, read from the
// same open file the reader read.
ReaderOutcome TableReaderClient::ReadTableOfFile(const std::filesystem::path& path,
                                                 const OpenedFile& file, std::size_t at,
                                                 FileContents& page) {
    ::lseek(file.descriptor, 0, SEEK_SET);
    return ReadApart([request = FileRequest(path, ReadingOfCells(false), editor_.Document(),
                                            at)] { return request; },
                     file.descriptor,
                     [&](const ReaderOutcome& outcome) {
                         // The bytes are fetched only for a table with a known place. The
                         // descriptor's offset may have been moved by the reader, so it goes back
                         // to the start first.
                         if (outcome.imported.table && outcome.imported.place) {
                             ::lseek(file.descriptor, 0, SEEK_SET);
                             page = ReadToEnd(file.descriptor, file.size, kMaxTableFileBytes);
                         }
                     });
}

// The clipboard's texts are let go on the reading's thread as soon as they are in the request.
ReaderOutcome TableReaderClient::ReadClipboard(bool asPlainText) {
    // The clipboard is read here, as the closure is made; only the conversion to UTF-8 is left for
    // when the request is called. The closure is mutable because that call empties what it
    // captured, so it can be called just once.
    auto request = [start = ClipboardRequestStart(ReadingOfCells(asPlainText), editor_.Document()),
                    html = services_.ClipboardHtml(), text = services_.ClipboardText()]() mutable {
        std::string request = std::move(start);
        AddClipboardTexts(request, std::exchange(html, QString()).toStdString(),
                          std::exchange(text, QString()).toStdString());
        return request;
    };
    return ReadApart(std::move(request), -1);
}

// Whatever the copy holds, the reader alone ends on it, within its limits.
ReaderOutcome TableReaderClient::ReadRecoveryCopy(std::string_view markup,
                                                  const TableDocument& base) {
    // The markup and the base are captured by reference and must stay alive until ReadApart
    // returns. A default CellReading is used, so the user's paste settings don't change how a copy
    // is read.
    return ReadApart([markup, &base] { return ClipboardRequest(markup, {}, CellReading{}, base); },
                     -1);
}

bool TableReaderClient::CancelForClose() {
    if (!CancelTableReading()) {
        return false;
    }
    // The window isn't closed here, while the reading is still being waited for; ReadApart sees
    // the flag when the wait ends.
    closeAfterReading_ = true;
    return true;
}

ReaderOutcome TableReaderClient::ReadApart(std::function<std::string()> request, int file,
                                           const std::function<void(const ReaderOutcome&)>& then) {
    ReaderOutcome outcome;
    TableReaderWait wait(window_);
    wait.Run([&, program = program_, limits = limits_](int cancel) {
        {
            // Taking the function out of `request` destroys it with its captured texts at the end
            // of this statement, before the reader is started.
            std::string bytes = std::exchange(request, nullptr)();
            TableReading reading(program, limits, bytes, file);
            // Swapping with an empty string frees the memory, which clear() would keep, so the
            // request isn't held during the wait.
            std::string().swap(bytes);
            outcome = reading.WaitAndFinish(cancel);
        }
        // The request and the reader's answer came in pieces that the allocator may keep for
        // later ones; their pages go back to the system.
        ::malloc_trim(0);
        if (then) {
            then(outcome);
        }
    });
    // The flag is reset as it is read, so one request closes the window once. The zero timer
    // leaves the close to the event loop instead of running it in the middle of the caller's work.
    if (std::exchange(closeAfterReading_, false)) {
        QTimer::singleShot(0, &window_, [this] { window_.close(); });
    }
    return outcome;
}

} // namespace cq
