#pragma once

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace cq {

// Standard output or a file, written in blocks.
class OutputBytes {
public:
    ~OutputBytes() {
        if (fd_ > STDOUT_FILENO) {
            close(fd_);
        }
    }
    // The file is made or emptied by the first write only, so that bad input leaves it as it
    // was.
    explicit OutputBytes(const std::string& name)
        : file_(name), name_(name == "-" ? "standard output" : name) {}
    // Writes what `text` holds once it is large, or always when `all`; false on a failure.
    bool Write(std::string& text, bool all) {
        if (!all && text.size() < (1u << 20)) {
            return true;
        }
        if (fd_ < 0) {
            fd_ = file_ == "-"
                      ? STDOUT_FILENO
                      : open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                failure_ = std::strerror(errno);
                return false;
            }
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t wrote = write(fd_, text.data() + done, text.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote < 0) {
                failure_ = std::strerror(errno);
                return false;
            }
            done += static_cast<std::size_t>(wrote);
        }
        text.clear();
        return true;
    }
    const std::string& Name() const { return name_; }
    const std::string& Failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string file_;
    std::string name_;
    std::string failure_;
};

} // namespace cq
