/*
 * Looks up a file in a folder by name and reads the first bytes of a file. The two functions share
 * no state. File system errors do not throw here: they end in an empty optional.
 */
#include "files/FileLookup.h"

#include "text/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cq {

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  std::string_view name) {
    std::error_code ec;
    const std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
    if (std::filesystem::is_regular_file(exact, ec)) {
        return exact;
    }
    // A folder that cannot be listed ends the loop through ec. A failed is_regular_file does not,
    // because increment sets ec afresh before it is tested. If several names match, the first one
    // listed wins, in no particular order.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (EqualsIgnoringAsciiCase(it->path().filename().string(), name) &&
            it->is_regular_file(ec)) {
            return it->path();
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadFileHead(const std::filesystem::path& file, std::size_t maxBytes,
                                        int* systemError) {
    const auto fail = [&](int error) -> std::optional<std::string> {
        if (systemError) {
            *systemError = error;
        }
        return std::nullopt;
    };
    // Without blocking, so that a named pipe does not hold the program.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return fail(errno);
    }
    std::string bytes;
    constexpr std::size_t kChunk = 64 * 1024;
    while (bytes.size() < maxBytes) {
        const std::size_t start = bytes.size();
        // Grows by one chunk at a time, so a large limit costs a small file little: for 100000
        // bytes the passes ask for at most 65536, then 34464.
        bytes.resize(start + std::min(kChunk, maxBytes - start));
        const ssize_t got = ::read(fd, bytes.data() + start, bytes.size() - start);
        if (got < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (got < 0 && errno != EAGAIN) {
            // Saved first, because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return fail(error);
        }
        // Cuts off what the read did not fill; a result of -1 counts as 0 bytes.
        bytes.resize(start + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0) {
            break; // the end, or nothing more without waiting
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace cq
