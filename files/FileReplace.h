#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cq {

// Gives the file at `path` exactly `bytes`: they are written to a new file in the same folder,
// which is then renamed over the old one, so a reader sees the old file or the whole new one,
// never a part. Returns empty on success, otherwise the system's reason; the old file is then
// untouched and nothing is left behind.
std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace cq
