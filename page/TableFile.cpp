#include "page/TableFile.h"

#include "text/TextCodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <unordered_map>

namespace cq {

namespace {

PageRecord RecordOfPage(const PageWithTable& page, std::size_t tableIndex, long long modified) {
    const std::string_view bytes = page.bytes;
    return PageRecord{
        IdentityOf(bytes, modified), page.place, tableIndex,
        HashOfBytes(bytes.substr(page.place.begin, page.place.end - page.place.begin))};
}

// The key of row `r` of `doc` that rows holding the same are matched by: its alignment and its
// cells' records and texts.
std::string RowKey(const TableDocument& doc, int r) {
    std::string key = std::to_string(doc.rowAlignments[static_cast<std::size_t>(r)]);
    for (int c = 1; c <= doc.DataColCount(); ++c) {
        const CellRecord& record = doc.grid.Record(c, r);
        key += '\0';
        key += static_cast<char>(record.merge);
        key += record.header ? 'h' : 'd';
        key += static_cast<char>('0' + record.align);
        key += static_cast<char>('0' + record.valign);
        if (record.merge == MergeRole::origin) {
            key += std::to_string(record.span.rows) + "," + std::to_string(record.span.cols);
        }
        key += '\0';
        key += doc.grid.Text(c, r);
    }
    return key;
}

// For each row of `was` (entry 0 unused), the row of `now` that holds the same, matched in their
// order, or 0.
std::vector<std::int32_t> RowsMatched(const TableDocument& was, const TableDocument& now) {
    std::unordered_map<std::string, std::vector<std::int32_t>> rowsNow;
    for (int r = 1; r <= now.DataRowCount(); ++r) {
        rowsNow[RowKey(now, r)].push_back(r);
    }
    std::unordered_map<const std::string*, std::size_t> next;
    std::vector<std::int32_t> matched(static_cast<std::size_t>(was.DataRowCount() + 1), 0);
    std::int32_t last = 0;
    for (int r = 1; r <= was.DataRowCount(); ++r) {
        const auto found = rowsNow.find(RowKey(was, r));
        if (found == rowsNow.end()) {
            continue;
        }
        const std::vector<std::int32_t>& rows = found->second;
        std::size_t& at = next[&found->first];
        while (at < rows.size() && rows[at] <= last) {
            ++at;
        }
        if (at < rows.size()) {
            last = rows[at++];
            matched[static_cast<std::size_t>(r)] = last;
        }
    }
    return matched;
}

// The table as read, kept for its style alone.
std::shared_ptr<const KeptTable> StyleOnly(const KeptTable& kept) {
    KeptTable style = kept;
    style.styleOnly = true;
    return std::make_shared<const KeptTable>(std::move(style));
}

} // namespace

long long ModifiedTimeOf(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return 0;
    }
    return static_cast<long long>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
}

TableFile TableFile::Read(std::filesystem::path path, std::optional<PageWithTable> page,
                          std::size_t tableIndex, HtmlForm form, long long modified) {
    TableFile file;
    file.form_ = form;
    if (SeparatorOfFile(path)) {
        return file;
    }
    file.path_ = std::move(path);
    if (page) {
        file.record_ = RecordOfPage(*page, tableIndex, modified);
        file.bytes_ = std::move(page->bytes);
        file.kept_ = std::move(page->kept);
        if (file.kept_) {
            file.changed_ = ChangedRows(file.kept_->read.grid.RowCount());
        }
    }
    return file;
}

TableFile TableFile::Recorded(std::optional<std::filesystem::path> path,
                              std::optional<PageRecord> record, HtmlForm form) {
    TableFile file;
    file.form_ = form;
    file.path_ = std::move(path);
    if (file.path_) {
        file.record_ = std::move(record);
    }
    return file;
}

// A UTF-16 or UTF-32 page's line ends are told in its text; every other page writes them as
// ASCII.
std::string_view TableFile::LineEnd() const {
    if (!bytes_) {
        return {};
    }
    std::string_view text = *bytes_;
    std::string decoded;
    if (const UnicodeForm form = MarkedUnicodeForm(text); form != UnicodeForm::none) {
        decoded = UnicodeToUtf8(text.substr(MarkBytes(form)), form);
        text = decoded;
    }
    const std::size_t end = text.find('\n');
    if (end == std::string::npos) {
        return {};
    }
    return end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

bool TableFile::IsPage(std::string_view bytes) const {
    if (bytes_) {
        return bytes == *bytes_;
    }
    return record_ && record_->page.Names(bytes);
}

void TableFile::Adopt(std::string bytes, const std::shared_ptr<const KeptTable>& kept) {
    bytes_ = std::move(bytes);
    if (!kept_ && kept) {
        kept_ = StyleOnly(*kept);
    }
}

std::shared_ptr<const KeptTable> TableFile::KeptFor(const PageWithTable& page) const {
    const TablePlace& place = page.place;
    if (kept_ && record_ && bytes_ && place.charset == record_->place.charset &&
        place.begin <= place.end && place.end <= page.bytes.size()) {
        const std::string_view own = std::string_view(*bytes_).substr(
            record_->place.begin, record_->place.end - record_->place.begin);
        if (std::string_view(page.bytes).substr(place.begin, place.end - place.begin) == own) {
            return kept_;
        }
    }
    if (!page.kept) {
        return nullptr;
    }
    // The table there changed since: while its columns are as many, the rows that hold what rows
    // of the table as this file keeps it held are those rows.
    if (kept_ && !kept_->styleOnly &&
        kept_->read.DataColCount() == page.kept->read.DataColCount()) {
        std::vector<std::int32_t> rows = RowsMatched(kept_->read, page.kept->read);
        if (!kept_->rowsOfSources.empty()) {
            std::vector<std::int32_t> through(kept_->rowsOfSources.size(), 0);
            for (std::size_t r = 1; r < through.size(); ++r) {
                const std::int32_t own = kept_->rowsOfSources[r];
                through[r] = own > 0 && static_cast<std::size_t>(own) < rows.size()
                                 ? rows[static_cast<std::size_t>(own)]
                                 : 0;
            }
            rows = std::move(through);
        }
        if (std::ranges::any_of(rows, [](std::int32_t r) { return r > 0; })) {
            auto rebased = std::make_shared<KeptTable>(*page.kept);
            rebased->rowsOfSources = std::move(rows);
            return rebased;
        }
    }
    return StyleOnly(*page.kept);
}

std::optional<PageWithTable> TableFile::PutBack(const TableDocument& doc, std::string_view markup,
                                                const CharsetConverters& converters) const {
    if (!bytes_ || !record_) {
        return std::nullopt;
    }
    return PutTableBack(*bytes_, record_->place, kept_, doc, markup, converters, changed_);
}

void TableFile::Saved(std::filesystem::path path, PageWithTable page, std::size_t tableIndex,
                      HtmlForm form, long long modified) {
    path_ = std::move(path);
    form_ = form;
    record_ = RecordOfPage(page, tableIndex, modified);
    bytes_ = std::move(page.bytes);
    if (page.kept != kept_) {
        changed_ = {};
    }
    kept_ = std::move(page.kept);
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error)) {
        return true;
    }
    return std::filesystem::absolute(a, error).lexically_normal() ==
           std::filesystem::absolute(b, error).lexically_normal();
}

SaveRoute RouteOfSave(const TableFile& file, const std::filesystem::path& target,
                      const FileContents& onDisk) {
    const bool missing = onDisk.failure == ReadFailure::system && onDisk.systemError == ENOENT;
    // A page gone from the disk can be written again as it was read while its bytes are known;
    // without them nothing of it is left to keep.
    if (file.Path() && file.TakesTableBack() && SameFile(*file.Path(), target) &&
        !(missing && file.PageBytes() == nullptr)) {
        return onDisk.failure == ReadFailure::none && file.IsPage(onDisk.bytes)
                   ? SaveRoute::ownPage
                   : SaveRoute::ownPageChanged;
    }
    // What is not a regular file (a folder, a named pipe, a device) holds no page to keep; the
    // write refuses it.
    if (missing || onDisk.failure == ReadFailure::notRegularFile ||
        (onDisk.failure == ReadFailure::none && onDisk.bytes.empty())) {
        return SaveRoute::newPage;
    }
    return SaveRoute::otherPage;
}

TableFiles::TableFiles(TableEditor& editor) : editor_(editor), state_(editor.History().State()) {
    editor_.AddListener(*this);
}

TableFiles::~TableFiles() {
    editor_.RemoveListener(*this);
}

TableFile* TableFiles::Aside(std::uint64_t state) {
    const auto found =
        std::ranges::find(aside_, state, &std::pair<std::uint64_t, TableFile>::first);
    return found == aside_.end() ? nullptr : &found->second;
}

// One step at a time is made, undone or redone: undone, the state before was the one its step
// led to, which the next redo now leads to; redone, the state now is the one it leads to.
void TableFiles::HistoryChanged() {
    const UndoHistory& history = editor_.History();
    const std::uint64_t state = history.State();
    if (state != state_) {
        TableFile* swapped = nullptr;
        if (history.RedoState() == state_) {
            swapped = Aside(state_);
        } else if (replacing_) {
            aside_.emplace_back(state, std::exchange(current_, std::move(*replacing_)));
        } else {
            swapped = Aside(state);
        }
        if (swapped != nullptr) {
            std::swap(*swapped, current_);
        }
    }
    replacing_.reset();
    state_ = state;
    std::erase_if(aside_, [&](const auto& kept) { return !history.Keeps(kept.first); });
}

} // namespace cq
