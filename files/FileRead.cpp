/*
 * Reads a regular file into memory up to a size limit, or reports why it was refused.
 * ReadWholeFile joins the two steps: OpenFileToRead checks the file and hands over a descriptor
 * with its size, and ReadToEnd reads from it. The size is only a hint there and the limit is
 * applied again, since the file may grow in between. ReadToEnd leaves the descriptor open for its
 * caller to close.
 */
#include "files/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq {

namespace {

FileContents Failure(int error) {
    return {{}, ReadFailure::system, error};
}

} // namespace

OpenedFile OpenFileToRead(const std::filesystem::path& path, std::size_t maxBytes) {
    OpenedFile opened;
    // Without blocking, so that a named pipe does not hold the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        opened.refusal = Failure(errno);
        return opened;
    }
    struct stat file {};
    // Asks about the open descriptor, not the path, so the file checked is the file read.
    const int statError = ::fstat(fd, &file) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(file.st_mode)) {
        ::close(fd);
        if (statError != 0 || S_ISDIR(file.st_mode)) {
            // Opening a folder read-only succeeds, so its error number is supplied here.
            opened.refusal = Failure(statError != 0 ? statError : EISDIR);
        } else {
            opened.refusal.failure = ReadFailure::notRegularFile;
        }
        return opened;
    }
    if (static_cast<std::size_t>(file.st_size) > maxBytes) {
        ::close(fd);
        opened.refusal.failure = ReadFailure::tooLarge;
        return opened;
    }
    opened.descriptor = fd;
    opened.size = static_cast<std::size_t>(file.st_size);
    return opened;
}

FileContents ReadToEnd(int descriptor, std::size_t sizeHint, std::size_t maxBytes) {
    FileContents contents;
    std::string& bytes = contents.bytes;
    // The spare byte lets a file of the expected size reach its end without the buffer growing.
    bytes.resize(std::min(sizeHint, maxBytes) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            // The buffer stops at maxBytes + 1, so filling it proves the file too large. With a
            // limit of 100 and a hint of 0 it grows 1, 2, 4 up to 64, then 101; 100 bytes pass,
            // 101 are refused.
            if (done > maxBytes) {
                return {{}, ReadFailure::tooLarge};
            }
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t got = ::read(descriptor, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure(errno);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return contents;
}

FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    const OpenedFile opened = OpenFileToRead(path, maxBytes);
    if (opened.descriptor < 0) {
        return opened.refusal;
    }
    FileContents contents = ReadToEnd(opened.descriptor, opened.size, maxBytes);
    ::close(opened.descriptor);
    return contents;
}

} // namespace cq
