#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// A file of the given name in `folder`: the exact name first, then a name that differs only
// in the case of ASCII letters (files copied from Windows keep whatever case they had).
std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name);

// At most `maxBytes` bytes from the start of a file; nullopt when it cannot be opened or read,
// with the system's error number in `systemError` when given.
std::optional<std::string> ReadFileHead(const std::filesystem::path& file, std::size_t maxBytes,
                                        int* systemError = nullptr);

} // namespace cq
