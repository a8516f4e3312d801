#pragma once

#include "files/FileRead.h"
#include "html/MarkupOptions.h"
#include "import/TableImport.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"
#include "page/ChangedRows.h"
#include "page/PageRecord.h"
#include "page/TablePage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cq {

// The time of change of the open file `descriptor`, in nanoseconds since the epoch; 0 when the
// system does not say.
long long ModifiedTimeOf(int descriptor);

// Everything the program knows of the file a table belongs to: its path, the page (its bytes as
// read or written, or only their record for a restored table), the table's place in it with the
// page's encoding, the page's line end, and the output's form when it was read or written. A
// table without a path (made anew, read from separated text) is saved under a name the user
// gives; one with a path but no place (an old recovery copy's) has a file but cannot take a table
// back, so a save there asks as a save onto another page does.
//
// The page and the table's place in it are what putting a table back works from: PageBytes()
// and Place() (and PutBack, which joins them with new markup), valid for the page as it was read
// or last written; IsPage() tells whether bytes read from the disk now are that page.
class TableFile {
public:
    // A table of no file.
    TableFile() = default;

    // The table `tableIndex` read from the file `path` in the output's `form`, with the page's
    // bytes and the table's place when it can go back into them; `modified` is the file's time
    // as it was read. A table of a separated text file has no path: a save writes HTML. The
    // table the page's kept table was read as is the document from now on: none of its rows
    // changed yet.
    static TableFile Read(std::filesystem::path path, std::optional<PageWithTable> page,
                          std::size_t tableIndex, HtmlForm form, long long modified);
    // A table restored from a recovery copy: the file and what the copy records of its page.
    static TableFile Recorded(std::optional<std::filesystem::path> path,
                              std::optional<PageRecord> record, HtmlForm form);

    const std::optional<std::filesystem::path>& Path() const { return path_; }
    // Whether a table can go back into the page: its place there is known.
    bool TakesTableBack() const { return record_.has_value(); }
    // The page's bytes as read or written; null when only their record is known.
    const std::string* PageBytes() const { return bytes_ ? &*bytes_ : nullptr; }
    // The table's place in the page (its charset the page's encoding); null without one.
    const TablePlace* Place() const { return record_ ? &record_->place : nullptr; }
    // What a recovery copy records; nothing when the table cannot go back.
    const std::optional<PageRecord>& Record() const { return record_; }
    // The page's line end ("\r\n" or "\n", the first one it holds); empty when its bytes are not
    // held or hold no line end.
    std::string_view LineEnd() const;
    HtmlForm Form() const { return form_; }

    // Whether `bytes`, read from the file now, are the page as it was read or written.
    bool IsPage(std::string_view bytes) const;
    // The page's bytes are known again: `bytes` were read from the file and IsPage says they are
    // the page; `kept` is its table as read now, when the file keeps none, for its style alone.
    void Adopt(std::string bytes, const std::shared_ptr<const KeptTable>& kept = nullptr);

    // The table as it was read from the page, when the page was read with the places of its
    // parts; null otherwise.
    const std::shared_ptr<const KeptTable>& Kept() const { return kept_; }
    // What a table put into `page`, a page read from the disk now with the table that it goes in
    // place of, keeps of that table: the table as this file keeps it when that table holds the
    // bytes the file's table was last read or written with, in the same charset, so that a save
    // there keeps what a save onto the file's own page keeps; else that table as `page` keeps it:
    // when it has as many columns as the table this file keeps and some of its rows hold what
    // rows of that one held (matched in order), with those rows standing for them (the columns
    // for the same columns), else for its style alone (KeptTable); null when `page` keeps none.
    std::shared_ptr<const KeptTable> KeptFor(const PageWithTable& page) const;

    // The rows of the document that may have changed since the table was read, which
    // TableFiles follows through the editor's changes for the current file state.
    const ChangedRows& Changed() const { return changed_; }

    // The page with the table's element replaced by `doc`, every other byte kept: through the
    // table as read, every part of it that `doc` holds unchanged kept too, else as `markup`
    // (PutTableBack); nothing without the page's bytes and the table's place, or when the
    // page's encoding cannot be written. `doc` is the document whose changes were followed.
    std::optional<PageWithTable>
    PutBack(const TableDocument& doc, std::string_view markup,
            const CharsetConverters& converters = SystemConverters()) const;

    // The table was written to `path` as table `tableIndex` of `page`, in the output's `form`;
    // the file's time is `modified`. What `page` keeps of the table as read stays with it, and
    // the rows changed since that read with it.
    void Saved(std::filesystem::path path, PageWithTable page, std::size_t tableIndex,
               HtmlForm form, long long modified);

private:
    std::optional<std::filesystem::path> path_;
    std::optional<PageRecord> record_;
    std::optional<std::string> bytes_;
    std::shared_ptr<const KeptTable> kept_;
    ChangedRows changed_;
    HtmlForm form_ = HtmlForm::html4;

    friend class TableFiles;
};

// Whether two names lead to the same file: the same file on the disk, or, for files not there,
// the same absolute path.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// What a save to `target` meets:
// - newPage: no file there, an empty one, or what is not a regular file (which the write then
//   refuses): a whole new page is written;
// - ownPage: the table's own page, as it was read or written: the table goes back into it;
// - ownPageChanged: the table's own page, changed on the disk since (or unreadable, or gone
//   while its bytes as read are known: a page known only by its record that is gone is a
//   newPage);
// - otherPage: any other file, which may hold more than a table: the user is asked.
// `onDisk` is what the target holds now, read as ReadWholeFile reads it.
enum class SaveRoute { newPage, ownPage, ownPageChanged, otherPage };
SaveRoute RouteOfSave(const TableFile& file, const std::filesystem::path& target,
                      const FileContents& onDisk);

// The file state of the table being edited, and those that the steps replacing the table (a file
// opened, a table made anew) set aside, each kept under the history's number of the state its
// step leads to: undoing such a step brings back the file state of the table it replaced, and
// redoing it the one it brought. It listens to the editor for that; the file states of steps that
// the history no longer keeps go with them.
class TableFiles final : public TableListener {
public:
    explicit TableFiles(TableEditor& editor);
    ~TableFiles() override;
    TableFiles(const TableFiles&) = delete;
    TableFiles& operator=(const TableFiles&) = delete;

    const TableFile& Current() const { return current_; }
    TableFile& Current() { return current_; }
    // The table's file state from now on: it was saved, or it starts a history afresh.
    void Set(TableFile file) { current_ = std::move(file); }
    // The step of the open unit replaces the table: `file` is the new table's once the step is
    // made, and the current one is set aside with the step.
    void Replacing(TableFile file) { replacing_ = std::move(file); }

    void HistoryChanged() override;

    // The current file state follows which rows changed since its table was read.
    void RowsInserted(int first, int last) override { current_.changed_.Insert(first, last); }
    void RowsRemoved(int first, int last) override { current_.changed_.Remove(first, last); }
    void RowMoved(int from, int to) override { current_.changed_.Move(from, to); }
    void CellsChanged(const GridRect& cells) override {
        current_.changed_.Change(cells.top, cells.bottom);
    }
    void RowAlignmentsChanged(int first, int last) override {
        current_.changed_.Change(first, last);
    }
    void Reset() override { current_.changed_.ChangeAll(); }

private:
    TableFile* Aside(std::uint64_t state);

    TableEditor& editor_;
    TableFile current_;
    std::optional<TableFile> replacing_;
    std::vector<std::pair<std::uint64_t, TableFile>> aside_;
    std::uint64_t state_;
};

} // namespace cq
