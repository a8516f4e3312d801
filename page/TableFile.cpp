#include "page/TableFile.h"

#include "text/TextCodec.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace cq {

namespace {

PageRecord RecordOfPage(const PageWithTable& page, std::size_t tableIndex, long long modified) {
    const std::string_view bytes = page.bytes;
    return PageRecord{
        IdentityOf(bytes, modified), page.place, tableIndex,
        HashOfBytes(bytes.substr(page.place.begin, page.place.end - page.place.begin))};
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
    return page.kept ? StyleOnly(*page.kept) : nullptr;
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
