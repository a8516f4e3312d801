#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cq {

// Why a file was not read: the system refused (with its error number), the file is no regular
// file (a folder is refused by the system), or it is larger than the most asked for.
enum class ReadFailure { none, system, notRegularFile, tooLarge };

// The whole of a file, or why it cannot be read.
struct FileContents {
    std::string bytes;
    ReadFailure failure = ReadFailure::none;
    int systemError = 0; // the error number, for ReadFailure::system
};

FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace cq
