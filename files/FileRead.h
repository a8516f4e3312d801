#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cq {

// The whole of a file, or the reason why it cannot be read: the system's, or that it is larger
// than `maxBytes`.
struct FileContents {
    std::string bytes;
    std::string error; // empty when the file was read
};

FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace cq
