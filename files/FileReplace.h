#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace cq {

// Writes all of `bytes` to `fd`, as many writes as it takes; false when one fails.
bool WriteAll(int fd, std::string_view bytes);

// Which file a name led to, as last written: its device and inode, and its size and time of
// change, since a file deleted and made anew may get the same inode.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0; // nanoseconds since the epoch
    bool operator==(const FileIdentity&) const = default;
};

// Why a file was not replaced: the system refused (with its error number), the file is one
// the user may not write (the superuser, who may write any file, is refused one that nobody
// may write), though its folder may let it be replaced, or the name leads to something that is
// not a regular file (a named pipe, a socket, a device), which no file may take the place of.
enum class ReplaceFailure { none, system, readOnly, notRegularFile };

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
// process's umask gives, or `mode` when given (which an existing file gets too). The new file's
// name is short whatever the file's own name, and one left by a save that was killed is removed
// by the next save into that folder. On success the new file's identity is put in `written` when
// given; otherwise the old file is untouched and nothing is left behind.
//
// A file with more than one name (hard links) keeps them all: once the new file beside it has
// been written whole and flushed, the bytes are written into the file itself, which is then cut
// to their length and flushed, and the new file is removed. Should that write fail, the new
// file is renamed over this name after all, so that it holds the whole new text (its other names
// may then hold a part of it).
ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                          FileIdentity* written = nullptr,
                          std::optional<mode_t> mode = std::nullopt);

// The same, giving empty on success and otherwise the system's reason (for a file the user may
// not write, that of EACCES; for what is not a regular file, that of EINVAL).
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                FileIdentity* written = nullptr);

// The names ReplaceFile gives the files it writes before they are renamed: this prefix and a
// few random letters and digits.
inline constexpr std::string_view kReplacingFilePrefix = ".cqsave-";

// Removes `path` only while it is still the regular file `identity` names: a file written there
// since, a folder or a link of that name stays. Returns whether the file was removed.
bool RemoveIfStill(const std::filesystem::path& path, const FileIdentity& identity);

} // namespace cq
