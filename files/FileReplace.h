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

// Gives the file at `path` exactly `bytes`: they are written to a new file in the same folder,
// which is then renamed over the old one, so a reader sees the old file or the whole new one,
// never a part. Returns empty on success, with the new file's identity in `written` when given;
// otherwise the system's reason, and the old file is then untouched and nothing is left behind.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                FileIdentity* written = nullptr);

// Removes `path` only while it is still the regular file `identity` names: a file written there
// since, a folder or a link of that name stays. Returns whether the file was removed.
bool RemoveIfStill(const std::filesystem::path& path, const FileIdentity& identity);

} // namespace cq
