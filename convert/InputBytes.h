#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cq {

// The input's bytes: a regular file mapped (so that its pages can be given back once read),
// anything else read whole.
class InputBytes {
public:
    ~InputBytes() {
        if (mapped_ != nullptr) {
            munmap(mapped_, size_);
        }
    }
    // Empty on success, else the system's reason.
    std::string Open(const std::string& name) {
        const int fd = name == "-" ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return std::strerror(errno);
        }
        std::string failure;
        struct stat status {};
        if (fd != STDIN_FILENO && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_size > 0) {
            size_ = static_cast<std::size_t>(status.st_size);
            void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED) {
                failure = std::strerror(errno);
            } else {
                mapped_ = static_cast<char*>(mapped);
                madvise(mapped_, size_, MADV_SEQUENTIAL);
            }
        } else {
            char chunk[1 << 16];
            for (;;) {
                const ssize_t got = read(fd, chunk, sizeof chunk);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    failure = std::strerror(errno);
                    break;
                }
                if (got == 0) {
                    break;
                }
                read_.append(chunk, static_cast<std::size_t>(got));
            }
        }
        if (fd != STDIN_FILENO) {
            close(fd);
        }
        return failure;
    }
    std::string_view Bytes() const {
        return mapped_ != nullptr ? std::string_view(mapped_, size_) : std::string_view(read_);
    }
    // The mapped pages read through go back to the system; read again, they come back. A new
    // reading from the start begins with `Restart`.
    void Restart() {
        Release(mapped_ + size_);
        released_ = 0;
    }
    // `at` points into the bytes; a text decoded from them elsewhere has nothing to release.
    void Release(const char* at) {
        if (mapped_ == nullptr || at < mapped_ || at > mapped_ + size_) {
            return;
        }
        const auto position = static_cast<std::size_t>(at - mapped_);
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t end = position / page * page;
        if (end > released_) {
            madvise(mapped_ + released_, end - released_, MADV_DONTNEED);
            released_ = end;
        }
    }

private:
    char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
    std::string read_;
};

} // namespace cq
