#include "files/FileReplace.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>

namespace cq {

namespace {

// More links than the system itself follows in a row.
constexpr int kMaxLinks = 40;
constexpr std::size_t kRandomChars = 8;
// A file of ours that no save holds and that was not written for this long was left by a save
// that was killed. The age only covers the instant between making a file and locking it.
constexpr time_t kStaleSeconds = 5;

ReplaceResult Failure(int error) {
    return {ReplaceFailure::system, error};
}

FileIdentity IdentityOf(const struct stat& file) {
    return {file.st_dev, file.st_ino, file.st_size,
            file.st_mtim.tv_sec * 1'000'000'000LL + file.st_mtim.tv_nsec};
}

// The file a name leads to: the name itself, or the end of its chain of symbolic links, each
// relative one read from the folder of the link. `file` is the file's status, nothing when no
// file of that name exists yet (a new file, or a link that leads nowhere).
struct LinkTarget {
    std::filesystem::path path;
    std::optional<struct stat> file;
    int error = 0;
};

LinkTarget FollowLinks(std::filesystem::path path) {
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat file {};
        if (::lstat(path.c_str(), &file) != 0) {
            return errno == ENOENT ? LinkTarget{std::move(path), std::nullopt}
                                   : LinkTarget{std::move(path), std::nullopt, errno};
        }
        if (!S_ISLNK(file.st_mode)) {
            return {std::move(path), file};
        }
        std::string target(static_cast<std::size_t>(file.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return {std::move(path), std::nullopt, errno};
        }
        target.resize(static_cast<std::size_t>(length));
        path = path.parent_path() / target; // an absolute target replaces the folder
    }
    return {std::move(path), std::nullopt, ELOOP};
}

// Whether the user may write the file; the superuser may write any, and is held back only from a
// file that nobody may write.
ReplaceResult MayWrite(const std::filesystem::path& path, const struct stat& file) {
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno == EACCES ? ReplaceResult{ReplaceFailure::readOnly} : Failure(errno);
    }
    if ((file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return {ReplaceFailure::readOnly};
    }
    return {};
}

// The mode a new file gets: what the umask leaves of 0666. The umask is read without setting it,
// which would change it for every thread meanwhile.
mode_t NewFileMode() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("Umask:")) {
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
        }
    }
    return 0644;
}

bool IsOurName(std::string_view name) {
    return name.size() == kReplacingFilePrefix.size() + kRandomChars &&
           name.starts_with(kReplacingFilePrefix);
}

// Files of ours in the folder that no save holds locked and that have not been written for a
// while are what killed saves left; each is removed while it is still the file that was locked.
void RemoveStaleFiles(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        struct stat file {};
        if (!IsOurName(name) || ::fstatat(dirFd, name, &file, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(file.st_mode) || now - file.st_mtim.tv_sec < kStaleSeconds) {
            continue;
        }
        const int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat locked {};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
            ::fstatat(dirFd, name, &file, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_dev == file.st_dev && locked.st_ino == file.st_ino) {
            ::unlinkat(dirFd, name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

std::string RandomChars() {
    static constexpr std::string_view kChars = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string chars;
    for (std::size_t i = 0; i < kRandomChars; ++i) {
        chars += kChars[pick(random)];
    }
    return chars;
}

// A new file of ours in `folder`, readable and writable by the user alone and locked for as long
// as it is open; -1 with errno set when none can be made.
int CreateLockedFile(const std::filesystem::path& folder, std::filesystem::path& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder / (std::string(kReplacingFilePrefix) + RandomChars());
        const int fd =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB); // made just now, so nobody else holds it
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    return -1;
}

// Flushes the folder's entries, so that the rename is on the disk too. Some file systems cannot
// flush a folder; the file is in place either way.
void FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes `bytes` into the file itself, which keeps its inode and so every name it has, cuts it
// to their length and flushes it; `file` becomes its status after. False when any step fails.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes,
                  std::optional<mode_t> mode, struct stat& file) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat opened {};
    struct stat after {};
    const bool written =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && WriteAll(fd, bytes) &&
        ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
        (!mode || ::fchmod(fd, *mode) == 0) && ::fsync(fd) == 0 && ::fstat(fd, &after) == 0;
    ::close(fd);
    if (written) {
        file = after;
    }
    return written;
}

} // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

ReplaceResult ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                          FileIdentity* written, std::optional<mode_t> mode) {
    const LinkTarget target = FollowLinks(path);
    if (target.error != 0) {
        return Failure(target.error);
    }
    if (target.file) {
        if (S_ISDIR(target.file->st_mode)) {
            return Failure(EISDIR);
        }
        if (!S_ISREG(target.file->st_mode)) {
            return {ReplaceFailure::notRegularFile};
        }
        if (const ReplaceResult refusal = MayWrite(target.path, *target.file);
            !refusal.Replaced()) {
            return refusal;
        }
    }
    std::filesystem::path folder = target.path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    RemoveStaleFiles(folder);
    std::filesystem::path temporary;
    const int fd = CreateLockedFile(folder, temporary);
    if (fd < 0) {
        return Failure(errno);
    }
    int error = WriteAll(fd, bytes) ? 0 : errno;
    if (error == 0 && target.file) {
        const struct stat& old = *target.file;
        // Before the mode: a change of owner may clear the set-user-ID and set-group-ID bits.
        if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
            ::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) {
            error = errno;
        }
    }
    const mode_t newMode = mode          ? *mode
                           : target.file ? target.file->st_mode & 07777
                                         : NewFileMode();
    if (error == 0 && ::fchmod(fd, newMode) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    struct stat file {};
    if (error == 0 && ::fstat(fd, &file) != 0) {
        error = errno;
    }
    if (error == 0 && target.file && target.file->st_nlink > 1 &&
        WriteInPlace(target.path, bytes, mode, file)) {
        ::unlink(temporary.c_str());
        ::close(fd);
        if (written) {
            *written = IdentityOf(file);
        }
        return {};
    }
    // Renamed while still locked, so that no other save takes it for a killed one's.
    if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
    }
    ::close(fd); // flushed before, so closing has nothing left to fail on
    if (error != 0) {
        return Failure(error);
    }
    FlushFolder(folder);
    if (written) {
        *written = IdentityOf(file);
    }
    return {};
}

std::string ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                                FileIdentity* written) {
    const ReplaceResult result = ReplaceFile(path, bytes, written);
    switch (result.failure) {
    case ReplaceFailure::none:
        return {};
    case ReplaceFailure::system:
        return std::system_category().message(result.systemError);
    case ReplaceFailure::readOnly:
        return std::system_category().message(EACCES);
    case ReplaceFailure::notRegularFile:
        return std::system_category().message(EINVAL);
    }
    return {};
}

bool RemoveIfStill(const std::filesystem::path& path, const FileIdentity& identity) {
    struct stat file {};
    return ::lstat(path.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
           IdentityOf(file) == identity && ::unlink(path.c_str()) == 0;
}

} // namespace cq
