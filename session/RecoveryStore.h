#pragma once

#include "files/FileReplace.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// The recovery copies in the state folder. Each running program keeps its own copy,
// "recovery-<pid>-<random>.html", and holds a lock (flock) on the file of the same name ending
// in ".lock" for as long as it lives, so that a copy whose lock can be taken was left by a
// program that is no longer running.

// The copy of this run. The lock is taken as it is made and given up when it goes; the copy is
// written whole by replacement, so a crash while writing leaves the copy before. The copy and
// its lock file are the user's alone (0600), whatever the folder lets others do.
class RecoveryStore {
public:
    // A store of a name of its own in `folder` (made private when missing); nothing when the
    // folder or the lock cannot be made, the system's error number then put in `systemError`
    // when given.
    static std::optional<RecoveryStore> Open(const std::filesystem::path& folder,
                                             int* systemError = nullptr);
    RecoveryStore(RecoveryStore&& other) noexcept;
    RecoveryStore& operator=(RecoveryStore&&) = delete;
    ~RecoveryStore();

    // Writes the copy whole.
    ReplaceResult Write(std::string_view bytes);
    // Removes the copy when there is one.
    void Remove();
    // The copy stays when the store goes (the program ends on a signal, its table unsaved); only
    // the lock goes.
    void Keep() { keep_ = true; }

    const std::filesystem::path& CopyPath() const { return copy_; }

private:
    RecoveryStore(std::filesystem::path copy, std::filesystem::path lock, int lockFd)
        : copy_(std::move(copy)), lock_(std::move(lock)), lockFd_(lockFd) {}

    std::filesystem::path copy_;
    std::filesystem::path lock_;
    int lockFd_ = -1;
    bool keep_ = false;
};

// A copy left by a program that is no longer running, locked by this one while it is held, so
// that a second program starting at the same time does not offer it too.
class AbandonedCopy {
public:
    AbandonedCopy(AbandonedCopy&& other) noexcept;
    AbandonedCopy& operator=(AbandonedCopy&&) = delete;
    ~AbandonedCopy(); // gives up the lock; the copy stays

    const std::filesystem::path& Path() const { return copy_; }
    // Removes the copy and its lock file.
    void Discard();

private:
    friend std::vector<AbandonedCopy> FindAbandonedCopies(const std::filesystem::path& folder);
    AbandonedCopy(std::filesystem::path copy, std::filesystem::path lock, int lockFd)
        : copy_(std::move(copy)), lock_(std::move(lock)), lockFd_(lockFd) {}

    std::filesystem::path copy_;
    std::filesystem::path lock_;
    int lockFd_ = -1;
};

// Every copy in `folder` whose writer is no longer running, the newest first. Lock files left
// without a copy by programs that ended are removed on the way.
std::vector<AbandonedCopy> FindAbandonedCopies(const std::filesystem::path& folder);

} // namespace cq
