// The converter as its users run it: the program started as "cellquilt convert ..." with no
// display, its standard input given, its standard output, standard error and exit code read.
#include "support/FileBytes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves it to the program to declare this variable; Convert copies the child's environment
// from it.
extern char** environ;

namespace cq::testing {
namespace {

// What one run of the program left behind. The exit code stays -1 until the child has been waited
// for; a child ended by a signal gives 128 plus the signal's number, such as 139 for signal 11.
struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the converter with `arguments`, `input` on its standard input, in an environment without
// a display.
Outcome Convert(const std::vector<std::string>& arguments, const std::string& input = {}) {
    // `words` owns the characters and `argv` only points at them. The pointers are therefore taken
    // after the last insertion, since a growing vector moves its strings, and `words` has to live
    // until the spawn.
    std::vector<std::string> words = {CELLQUILT_PROGRAM, "convert"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // posix_spawn finds the end of the arguments, and of the environment below, by a null pointer.
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variable = *v;
        // QT_QPA_PLATFORM goes too, so that a platform set for the test run does not reach the
        // converter.
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("QT_QPA_PLATFORM=")) {
            variables.push_back(variable);
        }
    }
    // Pointers again only once `variables` has stopped growing.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    // In each pair, [0] is the end to read from and [1] the end to write to. O_CLOEXEC closes them
    // all in the child, apart from the copies made by dup2 below, which do not inherit the flag.
    // Otherwise the child would hold the write end of its own standard input and never see that
    // input end.
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(err, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    pid_t child = -1;
    EXPECT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends. While it held out[1] or err[1] itself, the reads below
    // would never come to an end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);

    Outcome run;
    std::size_t written = 0;
    int inFd = in[1];
    // Without input the pipe is closed at once, so that a child that reads it sees the end instead
    // of waiting.
    if (input.empty()) {
        close(inFd);
        inFd = -1;
    } else {
        // A blocking write of more than the pipe holds would stop here, while the child might
        // itself be stopped on a full output pipe that nobody empties. Non-blocking, the write
        // takes what fits and the loop goes on reading.
        fcntl(inFd, F_SETFL, O_NONBLOCK);
    }
    int outFd = out[0];
    int errFd = err[0];
    // Input is fed and both outputs are drained in turn, until the child has closed both outputs.
    while (outFd >= 0 || errFd >= 0) {
        // poll skips negative descriptors and reports no events for them, so a closed pipe can
        // keep its fixed place in the array.
        pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
        poll(fds, 3, -1);
        char buffer[65536];
        for (int* fd : {&outFd, &errFd}) {
            const pollfd& polled = fds[fd == &outFd ? 0 : 1];
            // The end of a pipe may be reported as POLLHUP without POLLIN; read then returns 0,
            // and the descriptor is closed below.
            if (*fd >= 0 && (polled.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t got = read(*fd, buffer, sizeof buffer);
                if (got <= 0) {
                    close(*fd);
                    *fd = -1;
                } else {
                    (fd == &outFd ? run.out : run.err)
                        .append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
        if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t put = write(inFd, input.data() + written, input.size() - written);
            // A write may take only part of the input, so the next one goes on from `written`.
            // Once everything is written, closing the pipe tells the child that its input has
            // ended.
            if (put > 0) {
                written += static_cast<std::size_t>(put);
            }
            if (put < 0 || written == input.size()) {
                close(inFd);
                inFd = -1;
            }
        }
    }
    // The child may have closed its outputs without reading all its input.
    if (inFd >= 0) {
        close(inFd);
    }
    int status = 0;
    // Waiting comes after the draining: a child stopped on a full pipe would never exit.
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// One table in two forms. The quoted comma stays inside its cell, the doubled quotation mark
// becomes a single one, and "<", ">" and "&" come out as references.
constexpr std::string_view kCsv = "a,b\r\n\"x,y\",\"q\"\"uote\"\r\n<i>,&\r\n";
constexpr std::string_view kWiki = "{|\n|-\n| a\n| b\n|-\n| x,y\n| q\"uote\n|-\n| &lt;i&gt;\n"
                                   "| &amp;\n|}\n";

TEST(Converter, ReadsAFileOrStandardInputAndWritesStandardOutputOrAFile) {
    TempFolder folder;
    const std::filesystem::path csv = folder.Path() / "data.csv";
    // The temporary stream is destroyed at the end of the statement, so the file is complete
    // before the converter starts.
    std::ofstream(csv, std::ios::binary) << kCsv;

    // With no --from given, the format has to come from the file's name.
    Outcome run = Convert({csv.string(), "--to", "mediawiki"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kWiki);
    EXPECT_EQ(run.err, "");

    // The short options, with "-" standing for standard input and for standard output.
    run = Convert({"-f", "csv", "-t", "mediawiki", "-", "-o", "-"}, std::string(kCsv));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kWiki) << "standard input, by -";

    const std::filesystem::path wiki = folder.Path() / "out.wiki";
    // The long options joined by "=", and no input argument at all, which also means standard
    // input. The table goes to the file, so standard output has to stay empty.
    run = Convert({"--from=csv", "--to=mediawiki", "--output=" + wiki.string()}, std::string(kCsv));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(FileBytes(wiki), kWiki);

    // TSV by its name, the HTML forms by the window's writers (tag case by a style).
    const std::filesystem::path tsv = folder.Path() / "data.TSV";
    std::ofstream(tsv, std::ios::binary) << "a\tb\n";
    run = Convert({tsv.string(), "--style", "lower", "-t", "html4"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "<table>\r\n<col><col>\r\n<tbody>\r\n<tr><td>a</td><td>b</td></tr>\r\n"
                       "</tbody>\r\n</table>\r\n");
}

TEST(Converter, ReadsThePagesTableByNumber) {
    const std::string page = std::string(CELLQUILT_IMPORT_FIXTURES) + "/web-page-groups.html";
    // Tables are counted from 1, so 2 asks for the page's second and last table.
    Outcome run = Convert({page, "--table", "2", "-t", "mediawiki"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "{|\n|-\n| 二つ目の表\n|}\n");

    // The option may also stand before the file. A number past the last table is an error of the
    // input, exit code 1, and not of the arguments, which would give 2.
    run = Convert({"--table=3", page});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("holds 2 table(s); there is no table 3"), std::string::npos) << run.err;

    run = Convert({"-f", "html"}, "<p>no table here</p>");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "cellquilt convert: standard input: holds no table\n");
}

TEST(Converter, BadInputSaysWhereAndWritesNothing) {
    TempFolder folder;
    const std::filesystem::path out = folder.Path() / "out.wiki";
    struct Case {
        std::string input;
        std::string message;
    };
    // More than a million valid characters come first, so the bad bytes turn up only long after
    // the text has begun as UTF-8. They form the first line, "b" the second, and the bad bytes
    // stand on the third.
    const std::string utf8Start(1 << 20, 'a');
    const std::vector<Case> cases = {
        {"a,b\n1,2\n\"open,3\n4,5\n", "standard input:3: a quoted field is never closed"},
        {utf8Start + "\nb\n\xff\xfe\n",
         "standard input:3: not UTF-8, though the text began as UTF-8"},
        {std::string("a\0,\0b\0", 6), "standard input:1: is UTF-16 (little-endian)"},
        {"", "standard input: its table has no cell"},
    };
    // All cases share one output path, which works because none of them may create the file.
    for (const Case& c : cases) {
        const Outcome run = Convert({"-f", "csv", "-t", "mediawiki", "-o", out.string()}, c.input);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << "no output for bad input: " << c.message;
    }
    const Outcome missing = Convert({(folder.Path() / "missing.csv").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(Converter, BadArgumentsExitWithTwoAndHelpAndVersionWithZero) {
    // An unknown option, a missing value, unknown formats, numbers that are out of range or no
    // numbers, a list of styles with one unknown word, and a second input file.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--bogus"},
                                               {"--to"},
                                               {"--to", "docx"},
                                               {"--from", "xlsx"},
                                               {"--table", "0"},
                                               {"--table", "x"},
                                               {"--header-rows", "-1"},
                                               {"--style", "inline,fancy"},
                                               {"a.csv", "b.csv"}}) {
        const Outcome run = Convert(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.front();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Try 'cellquilt convert --help'"), std::string::npos) << run.err;
    }
    Outcome run = Convert({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("Usage: cellquilt convert")) << run.out;
    run = Convert({"-v"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.starts_with("cellquilt ")) << run.out;
}

// Past the window's 200 x 1000 cells, and over several slices of rows: every row written once,
// the header rows in the first slice.
TEST(Converter, TablesOfAnySizeAreWrittenSliceBySlice) {
    std::string csv;
    const int rows = 9000;
    for (int r = 1; r <= rows; ++r) {
        // Each row begins with its own number, so that single rows can be looked for in the
        // output.
        csv += std::to_string(r);
        for (int c = 2; c <= 250; ++c) {
            // One cell holds a line break within quotation marks, so from row 8500 on, lines of
            // text and rows of the table no longer agree.
            csv += r == 8500 && c == 3 ? ",\"a\nb\"" : ",x";
        }
        csv += '\n';
    }
    const Outcome run = Convert({"-f", "csv", "-t", "mediawiki", "--header-rows", "1"}, csv);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each row opens with one "|-" line, so the count equals the rows only if none is lost or
    // written twice.
    std::size_t rowLines = 0;
    for (std::size_t at = run.out.find("|-\n"); at != std::string::npos;
         at = run.out.find("|-\n", at + 1)) {
        ++rowLines;
    }
    EXPECT_EQ(rowLines, static_cast<std::size_t>(rows));
    EXPECT_TRUE(run.out.starts_with("{|\n|-\n! 1\n! x\n")) << "a header row of header cells";
    // Row 2 has ordinary cells again: with --header-rows 1, only the first row is a header.
    EXPECT_NE(run.out.find("|-\n| 2\n| x\n"), std::string::npos);
    EXPECT_NE(run.out.find("|-\n| 9000\n"), std::string::npos);
    // The table is closed after the last row.
    EXPECT_TRUE(run.out.ends_with("| x\n|}\n"));
    // The line break within the quoted cell is written as a tag, and the row keeps its number and
    // its place.
    EXPECT_NE(run.out.find("|-\n| 8500\n| x\n| a<br />b\n"), std::string::npos);
    EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace cq::testing
