/*
 * Keeps a short list of absolute paths in a text file, one escaped name a line. PutFirst and
 * Remove change only the list in memory; WriteRecentFiles puts it on disk.
 */
#include "session/RecentFiles.h"

#include "files/FileRead.h"
#include "files/FileReplace.h"
#include "session/FileNameLine.h"

#include <algorithm>

namespace cq {

namespace {

// Far more than ten names of the longest paths take.
constexpr std::size_t kMaxListBytes = std::size_t{1} << 20;

} // namespace

RecentFiles ReadRecentFiles(const std::filesystem::path& file) {
    const FileContents contents = ReadWholeFile(file, kMaxListBytes);
    RecentFiles files;
    std::string_view rest = contents.bytes;
    while (!rest.empty() && files.size() < kMaxRecentFiles) {
        // A last line without a line break still counts, since find's npos is cut to the size.
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::optional<std::string> name = DecodeFileNameLine(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (name && !name->empty() && (*name)[0] == '/') {
            files.emplace_back(*name);
        }
    }
    return files;
}

std::string WriteRecentFiles(const std::filesystem::path& file, const RecentFiles& files) {
    std::string lines;
    for (const std::filesystem::path& name : files) {
        lines += EncodeFileNameLine(name.native());
        lines += '\n';
    }
    return ReplaceFileContents(file, lines);
}

// `file` must not refer to an element of `files`, which Remove could shift or destroy before the
// insertion reads it.
void PutFirst(RecentFiles& files, const std::filesystem::path& file) {
    Remove(files, file);
    files.insert(files.begin(), file);
    if (files.size() > kMaxRecentFiles) {
        files.resize(kMaxRecentFiles);
    }
}

void Remove(RecentFiles& files, const std::filesystem::path& file) {
    // Paths are compared as written, so "/a/b" and "/a/./b" stay two entries.
    std::erase(files, file);
}

} // namespace cq
