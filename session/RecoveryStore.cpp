/*
 * Keeps one recovery file for each run and finds those of runs that ended, with a file lock
 * telling the two apart. Open makes the lock file, and the store holds its descriptor until it
 * goes; the system drops the lock even after a crash. FindAbandonedCopies tries the lock beside
 * each copy and hands over those it gets as AbandonedCopy objects, which go on holding it. In both
 * classes a descriptor of -1 marks an object that was moved from and owns nothing.
 */
#include "session/RecoveryStore.h"

#include "files/FileReplace.h"
#include "session/StateFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace cq {

namespace {

constexpr std::string_view kPrefix = "recovery-";
constexpr std::string_view kCopySuffix = ".html";
constexpr std::string_view kLockSuffix = ".lock";
// The mode of the copies and their lock files: others may not read unsaved tables.
constexpr mode_t kPrivateMode = 0600;

// Opens (creating it when `create`) and locks the file without waiting; -1 when it is locked
// by another program or cannot be opened.
int TakeLock(const std::filesystem::path& file, bool create) {
    // O_EXCL makes creation fail on a name already there, so two programs never share a new lock
    // file. O_CLOEXEC keeps a program started from this one from inheriting the descriptor and
    // with it the lock.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT | O_EXCL : 0), kPrivateMode);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Two 32-bit numbers as 16 hex digits, plus the terminating zero.
std::string RandomPart() {
    std::random_device seed;
    char part[17];
    std::snprintf(part, sizeof part, "%08x%08x", seed(), seed());
    return part;
}

} // namespace

// `systemError` has a meaning only when nothing is returned, as it holds EEXIST from before the
// first attempt.
std::optional<RecoveryStore> RecoveryStore::Open(const std::filesystem::path& folder,
                                                 int* systemError) {
    int ignored = 0;
    int& error = systemError ? *systemError : ignored;
    error = MakePrivateFolder(folder);
    if (error != 0) {
        return std::nullopt;
    }
    error = EEXIST; // should every random name be taken
    for (int attempt = 0; attempt < 10; ++attempt) {
        const std::string base =
            std::string(kPrefix) + std::to_string(::getpid()) + "-" + RandomPart();
        // Locked under a name no one looks for, then given its own: a lock file is never seen
        // unlocked while its program lives.
        const std::filesystem::path making = folder / ("." + base + ".new");
        const int fd = TakeLock(making, true);
        if (fd < 0) {
            // Only a name already taken is worth another attempt; other errors would come back.
            if (errno != EEXIST) {
                error = errno;
                return std::nullopt;
            }
            continue;
        }
        const std::filesystem::path lock = folder / (base + std::string(kLockSuffix));
        // The lock belongs to the open file, not to its name, so it outlasts the rename.
        if (::rename(making.c_str(), lock.c_str()) != 0) {
            error = errno;
            ::unlink(making.c_str());
            ::close(fd);
            return std::nullopt;
        }
        return RecoveryStore(folder / (base + std::string(kCopySuffix)), lock, fd);
    }
    return std::nullopt;
}

RecoveryStore::RecoveryStore(RecoveryStore&& other) noexcept
    : copy_(std::move(other.copy_)), lock_(std::move(other.lock_)),
      lockFd_(std::exchange(other.lockFd_, -1)), keep_(other.keep_) {}

// The files go before the descriptor is closed, so no other program can take the lock while they
// are still there. After Keep both stay, and closing leaves the copy for FindAbandonedCopies to
// offer.
RecoveryStore::~RecoveryStore() {
    if (lockFd_ < 0) {
        return;
    }
    if (!keep_) {
        Remove();
        ::unlink(lock_.c_str());
    }
    ::close(lockFd_);
}

ReplaceResult RecoveryStore::Write(std::string_view bytes) {
    return ReplaceFile(copy_, bytes, nullptr, kPrivateMode);
}

// The lock file stays, so Write may follow; a missing copy is no error.
void RecoveryStore::Remove() {
    ::unlink(copy_.c_str());
}

AbandonedCopy::AbandonedCopy(AbandonedCopy&& other) noexcept
    : copy_(std::move(other.copy_)), lock_(std::move(other.lock_)),
      lockFd_(std::exchange(other.lockFd_, -1)) {}

AbandonedCopy::~AbandonedCopy() {
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

// The lock itself is held until the object goes.
void AbandonedCopy::Discard() {
    ::unlink(copy_.c_str());
    ::unlink(lock_.c_str());
}

std::vector<AbandonedCopy> FindAbandonedCopies(const std::filesystem::path& folder) {
    struct Found {
        std::filesystem::path copy;
        std::filesystem::file_time_type time;
    };
    std::vector<Found> copies;
    std::vector<std::filesystem::path> locks;
    std::error_code error;
    // A folder that cannot be read gives no entries rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kPrefix)) {
            continue;
        }
        if (name.ends_with(kCopySuffix) && entry.is_regular_file(error)) {
            copies.push_back({entry.path(), entry.last_write_time(error)});
        } else if (name.ends_with(kLockSuffix)) {
            locks.push_back(entry.path());
        }
    }
    std::sort(copies.begin(), copies.end(),
              [](const Found& a, const Found& b) { return a.time > b.time; });

    std::vector<AbandonedCopy> abandoned;
    for (const Found& found : copies) {
        std::filesystem::path lock = found.copy;
        lock.replace_extension(kLockSuffix);
        // What remains in `locks` after this loop has no copy beside it.
        std::erase(locks, lock);
        // A copy without its lock file is taken with a lock file made for it.
        int fd = TakeLock(lock, false);
        // A lock file that exists but was not taken means a running writer, this process's own
        // store included, or a file that cannot be opened; the copy is then passed over.
        if (fd < 0 && !std::filesystem::exists(lock, error)) {
            fd = TakeLock(lock, true);
        }
        if (fd >= 0) {
            abandoned.push_back(AbandonedCopy(found.copy, lock, fd));
        }
    }
    for (const std::filesystem::path& lock : locks) {
        // A running program that has not written a copy yet still holds its lock, so its file is
        // left alone.
        if (const int fd = TakeLock(lock, false); fd >= 0) {
            ::unlink(lock.c_str());
            ::close(fd);
        }
    }
    return abandoned;
}

} // namespace cq
