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

// A regular file opened for reading (the descriptor closed on exec), or why it was not.
struct OpenedFile {
    int descriptor = -1; // the caller closes it
    std::size_t size = 0;
    FileContents refusal; // its failure is none when the file was opened
};

// Opens a regular file of at most `maxBytes`, without blocking on a named pipe.
OpenedFile OpenFileToRead(const std::filesystem::path& path, std::size_t maxBytes);

// Reads from `descriptor` up to its end, expecting about `sizeHint` bytes; refused as too large
// past `maxBytes`.
FileContents ReadToEnd(int descriptor, std::size_t sizeHint, std::size_t maxBytes);

} // namespace cq
