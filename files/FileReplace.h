#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace cq {

// Which file a name led to, as last written: its device and inode, and its size and time of
// change, since a file deleted and made anew may get the same inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0; // nanoseconds since the epoch
    bool operator==(const FileIdentity&) const = default;
};

// Why a file was not replaced: the system refused (with its error number), or the file is one
// the user may not write (the superuser, who may write any file, is refused one that nobody
// may write), though its folder may let it be replaced.
enum class ReplaceFailure { none, system, readOnly };

struct ReplaceResult {
    ReplaceFailure failure = ReplaceFailure::none;
    int systemError = 0; // the error number, for ReplaceFailure::system

    bool Replaced() const { return failure == ReplaceFailure::none; }
};

// Gives the file at `path` exactly `bytes`, as careful editors save: they are written to a new
// file in the same folder, flushed to the disk, given the old file's mode (and owner and group
// where the system allows) and renamed over the old file, and the folder is flushed after; a
// reader sees the old file or the whole new one, never a part. Through a symbolic link (a chain
// of them) the file it leads to is replaced and the link stays; a new file gets the mode the
// process's umask gives. The new file's name is short whatever the file's own name, and one left
// by a save that was killed is removed by the next save into that folder. On success the new
// file's identity is put in `written` when given; otherwise the old file is untouched and
// nothing is left behind.
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                          FileIdentity* written = nullptr);

// The same, giving empty on success and otherwise the system's reason (for a file the user may
// not write, that of EACCES).
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                FileIdentity* written = nullptr);

// The names ReplaceFile gives the files it writes before they are renamed: this prefix and a
// few random letters and digits.
inline constexpr std::string_view kReplacingFilePrefix = ".cqsave-";

// Removes `path` only while it is still the regular file `identity` names: a file written there
// since, a folder or a link of that name stays. Returns whether the file was removed.
bool RemoveIfStill(const std::filesystem::path& path, const FileIdentity& identity);

} // namespace cq
