/*
 * Checks on real files that a save puts the whole new text in place or refuses and leaves the old
 * file as it was, with no working file beside it. Each test fills its own TempFolder, saves
 * through ReplaceFileContents, which answers with a reason as text, or ReplaceFile, which answers
 * with a result to inspect, and then reads the folder back through the small helpers. Some steps
 * change the state of the whole process for a moment (the umask, the file size limit, the handling
 * of SIGXFSZ), so other threads must not write files meanwhile.
 */
#include "files/FileReplace.h"
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace cq::testing {
namespace {

// Walks the top level only: a subfolder counts as one entry whatever it holds. Names that begin
// with a dot count too, so a hidden working file would show.
std::size_t EntryCount(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(FileReplace, WritesAndReplacesWholeLeavingNothingBehind) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    // The explicit length carries the data past its inner zero byte: 5 + 2 + 1 + 4 bytes, and the
    // thirteenth is the literal's own terminator.
    EXPECT_EQ(ReplaceFileContents(page, std::string("first\r\n\0page", 13)), "");
    EXPECT_EQ(FileBytes(page), std::string("first\r\n\0page", 13));
    EXPECT_EQ(ReplaceFileContents(page, "second"), "");
    EXPECT_EQ(FileBytes(page), "second");
    EXPECT_EQ(EntryCount(folder.Path()), 1u);
}

TEST(FileReplace, FailureGivesTheReasonAndKeepsTheOldFile) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    folder.Write("quiltview.html", "old");
    folder.Write("plain", "");
    std::filesystem::create_directory(folder.Path() / "dir.html");
    // The reasons are the system's own wording for ENOENT, ENOTDIR, EISDIR and EACCES, so the test
    // expects a C library that gives these English messages.
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "missing" / "quiltview.html", "x"),
              "No such file or directory");
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "plain" / "quiltview.html", "x"),
              "Not a directory");
    EXPECT_EQ(ReplaceFileContents(folder.Path() / "dir.html", "x"), "Is a directory");
    // The three are quiltview.html, plain and dir.html; the folder "missing" must not have been
    // made by the save either.
    EXPECT_EQ(EntryCount(folder.Path()), 3u) << "no temporary file is left";
    if (::geteuid() != 0) { // the superuser writes into any folder
        // Without write permission on the folder no entry can be made or renamed in it, although
        // the page itself could still be written.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::remove);
        EXPECT_EQ(ReplaceFileContents(page, "new"), "Permission denied");
        EXPECT_EQ(FileBytes(page), "old");
    }
}

// Our own files in the folder, those a save writes before renaming them.
std::vector<std::string> OurFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (const std::string name = entry.path().filename().string();
            name.starts_with(kReplacingFilePrefix)) {
            names.push_back(name);
        }
    }
    // A directory iterator gives names in no fixed order, so they are sorted to compare the same
    // way on each run.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t ModeOf(const std::filesystem::path& file) {
    struct stat status {};
    // lstat looks at the name itself, so a link would give its own mode and not that of its
    // target.
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0100644
    // becomes 0644.
    return status.st_mode & 07777;
}

mode_t CurrentUmask() {
    // The mask can be read through umask only by setting one, so it is zero until the next call
    // puts it back; a file made by another thread in between would get no mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

TEST(FileReplace, SavesAsCarefulEditorsSave) {
    struct Case {
        const char* what;
        // Makes what lies in the folder before the save; returns the name saved to.
        std::function<std::filesystem::path(const TempFolder&)> before;
        // With none the save must succeed, and the loop below then also allows for one new entry
        // if the name did not exist.
        ReplaceFailure failure;
        // Checks the folder after the save.
        std::function<void(const TempFolder&)> after;
    };
    // The mode is set after the file is made because the umask does not apply to a change of mode:
    // asked for at creation, 0664 under a umask of 022 would come out as 0644.
    const auto file = [](const TempFolder& folder, const char* name, mode_t mode) {
        const auto path = folder.Write(name, "old");
        std::filesystem::permissions(path, static_cast<std::filesystem::perms>(mode));
        return path;
    };
    // Common file systems allow 255 bytes in a name, so a working name built by adding more than 5
    // bytes to this one could not be created.
    const std::string longName = std::string(245, 'n') + ".html"; // 250 bytes
    const Case cases[] = {
        {"through a chain of links the file they lead to is replaced and the links stay",
         [](const TempFolder& folder) {
             std::filesystem::create_directory(folder.Path() / "pages");
             folder.Write("pages/table.html", "old");
             // This target is relative, so it is resolved from the folder of the link, while the
             // next link has an absolute one; the chain covers both kinds.
             std::filesystem::create_symlink("pages/table.html", folder.Path() / "first.html");
             std::filesystem::create_symlink(folder.Path() / "first.html",
                                             folder.Path() / "link.html");
             return folder.Path() / "link.html";
         },
         ReplaceFailure::none,
         [](const TempFolder& folder) {
             EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.html"));
             EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "first.html"));
             EXPECT_EQ(FileBytes(folder.Path() / "pages/table.html"), "new");
             // The loop's own count sees "pages" as a single entry, so leftovers beside the real
             // file have to be looked for here.
             EXPECT_EQ(EntryCount(folder.Path() / "pages"), 1u);
         }},
        {"a link that leads nowhere yet makes the file it names",
         [](const TempFolder& folder) {
             std::filesystem::create_symlink("made.html", folder.Path() / "link.html");
             return folder.Path() / "link.html";
         },
         ReplaceFailure::none,
         [](const TempFolder& folder) {
             EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.html"));
             EXPECT_EQ(FileBytes(folder.Path() / "made.html"), "new");
         }},
        {"a read-only file is refused though its folder is writable",
         [&](const TempFolder& folder) { return file(folder, "table.html", 0444); },
         ReplaceFailure::readOnly,
         [](const TempFolder& folder) {
             // A rename needs write permission on the folder only and would go through over a 0444
             // file, so the save has to look at the file itself to refuse.
             EXPECT_EQ(FileBytes(folder.Path() / "table.html"), "old");
             EXPECT_EQ(ModeOf(folder.Path() / "table.html"), 0444u);
         }},
        {"a private file stays private",
         [&](const TempFolder& folder) { return file(folder, "table.html", 0600); },
         ReplaceFailure::none,
         [](const TempFolder& folder) {
             EXPECT_EQ(FileBytes(folder.Path() / "table.html"), "new");
             // The mode must come from the old file: a newly made one would get 0644 under a umask
             // of 022 and be readable by others.
             EXPECT_EQ(ModeOf(folder.Path() / "table.html"), 0600u);
         }},
        {"a file shared with the group keeps its mode",
         [&](const TempFolder& folder) { return file(folder, "table.html", 0664); },
         ReplaceFailure::none,
         [](const TempFolder& folder) { EXPECT_EQ(ModeOf(folder.Path() / "table.html"), 0664u); }},
        {"a new file gets the mode the umask gives",
         [](const TempFolder& folder) { return folder.Path() / "table.html"; },
         ReplaceFailure::none,
         [](const TempFolder& folder) {
             // With a umask of 022 this is 0666 & ~022 = 0644.
             EXPECT_EQ(ModeOf(folder.Path() / "table.html"), 0666u & ~CurrentUmask());
         }},
        {"a named pipe is refused and stays, and nothing waits for a reader",
         [](const TempFolder& folder) {
             const auto pipe = folder.Path() / "pipe.html";
             // Opening a pipe for writing normally waits until someone reads from it, so a save
             // that did so would hang the test here.
             EXPECT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             return pipe;
         },
         ReplaceFailure::notRegularFile,
         [](const TempFolder& folder) {
             EXPECT_TRUE(std::filesystem::is_fifo(folder.Path() / "pipe.html"));
         }},
        {"a socket is refused and stays",
         [](const TempFolder& folder) {
             // The name is one letter because sun_path must hold the whole path and has room for
             // only about a hundred bytes.
             const auto socket = folder.Path() / "s";
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // The address starts zeroed and at most all but its last byte is copied, so the path
             // stays terminated.
             std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
             EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
                 << socket;
             ::close(fd);
             return socket;
         },
         ReplaceFailure::notRegularFile,
         [](const TempFolder& folder) {
             EXPECT_TRUE(std::filesystem::is_socket(folder.Path() / "s"));
         }},
        {"a file of two names is written in place, and both give the new text",
         [&](const TempFolder& folder) {
             const auto page = file(folder, "table.html", 0640);
             // Rewrites the same file, so it keeps mode 0640. The longer text shows whether the
             // save cuts the file: writing "new" over the start alone would leave "newold text
             // longer than the new".
             std::ofstream(page) << "an old text longer than the new";
             std::filesystem::create_hard_link(page, folder.Path() / "other.html");
             return page;
         },
         ReplaceFailure::none,
         [](const TempFolder& folder) {
             const auto page = folder.Path() / "table.html";
             const auto other = folder.Path() / "other.html";
             EXPECT_EQ(FileBytes(page), "new");
             EXPECT_EQ(FileBytes(other), "new");
             // Renaming a new file over one name would part the two: the other would keep the old
             // text and the link count would drop to 1.
             EXPECT_TRUE(std::filesystem::equivalent(page, other));
             EXPECT_EQ(std::filesystem::hard_link_count(page), 2u);
             EXPECT_EQ(ModeOf(page), 0640u);
         }},
        {"a name of 250 bytes is saved",
         [&](const TempFolder& folder) { return folder.Write(longName, "old"); },
         ReplaceFailure::none,
         [&](const TempFolder& folder) { EXPECT_EQ(FileBytes(folder.Path() / longName), "new"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::filesystem::path saved = c.before(folder);
        // exists follows links, so a link that leads nowhere counts as missing: that case goes
        // from one entry to two. The count must be taken after the case has filled the folder and
        // before the save.
        const std::size_t entries = EntryCount(folder.Path()) +
                                    (c.failure == ReplaceFailure::none && !exists(saved) ? 1 : 0);
        const ReplaceResult result = ReplaceFile(saved, "new");
        EXPECT_EQ(result.failure, c.failure);
        c.after(folder);
        EXPECT_EQ(EntryCount(folder.Path()), entries) << "nothing is left beside the file";
        EXPECT_EQ(OurFiles(folder.Path()), std::vector<std::string>{});
    }
    EXPECT_EQ(ReplaceFile("/dev/null", "x").failure, ReplaceFailure::notRegularFile) << "a device";
}

// A write the system refuses midway, as on a full disk: here past the largest file the process
// may write, which fails the write with EFBIG once SIGXFSZ is ignored.
TEST(FileReplace, AWriteThatFailsKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto page = folder.Write("table.html", "old");
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Only the soft limit is lowered; the hard one stays, so the process may raise it again
    // afterwards.
    small.rlim_cur = 4096;
    // Must come before the write, since the default action of SIGXFSZ would end the whole test
    // program.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const ReplaceResult result = ReplaceFile(page, std::string(64 * 1024, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result.failure, ReplaceFailure::system);
    EXPECT_EQ(result.systemError, EFBIG);
    EXPECT_EQ(FileBytes(page), "old");
    EXPECT_EQ(EntryCount(folder.Path()), 1u) << "the half-written file is removed";
}

// A child process saves and is killed with SIGKILL in the middle of writing (its write past the
// largest file it may write raises SIGXFSZ, whose handler kills it), which leaves its file behind.
// The next save into the folder removes such files once they are a moment old, but not one that
// another save holds or one the user named alike.
TEST(FileReplace, ASaveRemovesWhatAKilledSaveLeft) {
    TempFolder folder;
    const auto page = folder.Write("table.html", "old");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught, so the save gets no chance to tidy up after itself.
        std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        rlimit small{4096, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The text has 1048576 bytes against a limit of 4096, so the child should die in this
        // call. If it does not, _exit ends it without running destructors or the test runner's
        // exit work in the copied process, and the parent's check of the status fails.
        ReplaceFile(page, std::string(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(FileBytes(page), "old");
    std::vector<std::string> left = OurFiles(folder.Path());
    // Exactly one file shows that the child died after it had made its working file and before the
    // rename.
    ASSERT_EQ(left.size(), 1u);
    const auto killed = folder.Path() / left[0];

    // Another save that still writes, a file killed only now, and a file of the user's.
    const auto held = folder.Write(std::string(kReplacingFilePrefix) + "holding0", "");
    const int heldFd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(heldFd, 0);
    // The lock belongs to this open of the file, not to the process, so a save in the same process
    // that opens the file again still finds it locked.
    ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);
    const auto fresh = folder.Write(std::string(kReplacingFilePrefix) + "justnow0", "");
    // It is aged below and locked by nobody, just like the killed save's file, so neither age nor
    // lock can be what spares it.
    const auto users = folder.Write(std::string(kReplacingFilePrefix) + "notes.txt", "mine");
    // Access time and modification time, both sixty seconds back. The fresh file is left out below
    // and keeps the present time.
    const timespec aMinuteAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
    for (const auto& aged : {killed, held, users}) {
        ASSERT_EQ(::utimensat(AT_FDCWD, aged.c_str(), aMinuteAgo, 0), 0);
    }

    // Saves under another name, so the clean-up has to cover the folder and not just leftovers of
    // the same page.
    EXPECT_TRUE(ReplaceFile(folder.Path() / "other.html", "new").Replaced());
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(held)) << "a save that holds its file is not killed";
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "made too recently to tell";
    EXPECT_EQ(FileBytes(users), "mine");
    ::close(heldFd);
    // Closing the descriptor gave up the lock, and the held file is still a minute old, so this
    // save may remove it.
    EXPECT_TRUE(ReplaceFile(page, "new").Replaced());
    EXPECT_FALSE(std::filesystem::exists(held)) << "let go, and old";
    EXPECT_EQ(FileBytes(page), "new");
}

TEST(FileReplace, RemoveIfStillRemovesOnlyTheFileWritten) {
    TempFolder folder;
    const auto page = folder.Path() / "quiltview.html";
    const auto link = folder.Path() / "link.html";
    FileIdentity written;
    ASSERT_EQ(ReplaceFileContents(page, "page", &written), "");
    std::filesystem::create_symlink(page, link);
    // Following the link would lead to a file with the right identity, so the name itself must be
    // examined.
    EXPECT_FALSE(RemoveIfStill(link, written)) << "a link to the file is not the file";
    EXPECT_TRUE(std::filesystem::exists(link));
    FileIdentity rewritten;
    ASSERT_EQ(ReplaceFileContents(page, "page", &rewritten), "");
    // Name and text are the same in both saves, so the identity has to tell one written file from
    // the next and not compare contents.
    EXPECT_NE(rewritten, written);
    EXPECT_FALSE(RemoveIfStill(page, written)) << "written again since";
    EXPECT_TRUE(RemoveIfStill(page, rewritten));
    EXPECT_FALSE(std::filesystem::exists(page));
    // The file is already gone, and a missing file gives false.
    EXPECT_FALSE(RemoveIfStill(page, rewritten));
}

} // namespace
} // namespace cq::testing
