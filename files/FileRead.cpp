#include "files/FileRead.h"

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

FileContents ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without blocking, so that a named pipe does not hold the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return Failure(errno);
    }
    struct stat file {};
    const int statError = ::fstat(fd, &file) == 0 ? 0 : errno;
    if (statError != 0 || !S_ISREG(file.st_mode)) {
        ::close(fd);
        if (statError != 0 || S_ISDIR(file.st_mode)) {
            return Failure(statError != 0 ? statError : EISDIR);
        }
        return {{}, ReadFailure::notRegularFile};
    }
    if (static_cast<std::size_t>(file.st_size) > maxBytes) {
        ::close(fd);
        return {{}, ReadFailure::tooLarge};
    }
    FileContents contents;
    contents.bytes.resize(static_cast<std::size_t>(file.st_size));
    std::size_t done = 0;
    while (done < contents.bytes.size()) {
        const ssize_t got = ::read(fd, contents.bytes.data() + done, contents.bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            return Failure(error);
        }
        if (got == 0) {
            break; // the file got shorter while it was read
        }
        done += static_cast<std::size_t>(got);
    }
    contents.bytes.resize(done);
    ::close(fd);
    return contents;
}

} // namespace cq
