#include "files/FileReplace.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace cq {

namespace {

std::string Reason(int error) {
    return std::system_category().message(error);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

FileIdentity IdentityOf(const struct stat& file) {
    return {file.st_dev, file.st_ino, file.st_size,
            file.st_mtim.tv_sec * 1'000'000'000LL + file.st_mtim.tv_nsec};
}

} // namespace

std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                FileIdentity* written) {
    static std::atomic<unsigned> serial{0};
    // A hidden name of this process's own beside the file; another writer picks another.
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path;
        std::string name = ".";
        name += path.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '.';
        name += std::to_string(serial++);
        name += ".tmp";
        temporary.replace_filename(name);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return Reason(errno);
        }
    }
    if (fd < 0) {
        return Reason(EEXIST);
    }
    struct stat file {};
    int error = WriteAll(fd, bytes) && ::fstat(fd, &file) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        return Reason(error);
    }
    if (written) {
        *written = IdentityOf(file);
    }
    return {};
}

bool RemoveIfStill(const std::filesystem::path& path, const FileIdentity& identity) {
    struct stat file {};
    return ::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
           IdentityOf(file) == identity && ::unlink(path.c_str()) == 0;
}

} // namespace cq
