#pragma once

#include "setup/OutputSettings.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

inline constexpr int kExitVersionUnknown = 1;
inline constexpr int kExitVersionTooOld = 2;
// The tag list lies beside the program but cannot be read.
inline constexpr int kExitTagListUnreadable = 3;

struct VersionDecision {
    int exitCode = 0;                 // 0 when a version was found, else 1 or 2
    HtmlForm form = HtmlForm::html32; // meaningful when exitCode is 0
};

// The first line of a tag list, as stored (lines end at CR, LF or CR LF). Only the head of the
// file is read, so a large or binary file costs nothing; a line longer than that head is cut.
// nullopt when the file cannot be read, with the system's error number in `systemError` when
// given.
std::optional<std::string> ReadTagListFirstLine(const std::filesystem::path& file,
                                                int* systemError = nullptr);

// With a tag list line, the line decides and the argument is not looked at. Without one, the
// argument must begin with "HTML" in any case, and is then taken upper-cased. A text whose first
// five characters are "HTML5" selects the HTML5 form, "HTML4" HTML 4.01 and "HTML3" HTML 3.2;
// any other is refused as too old (exit code 2).
VersionDecision DetectHtmlVersion(const std::optional<std::string>& tagListLine,
                                  std::string_view firstArgument);

// The file the command line gives to open at start, its arguments taken as the system's bytes.
// Without a tag list the first argument is the version and the second the file. With one the
// command line gives no version, so the first argument that names something that exists is
// the file and one that names nothing is ignored. Nothing when no file is given.
std::optional<std::filesystem::path> FileArgument(bool tagList, const std::string& firstArgument,
                                                  const std::string& secondArgument);

} // namespace cq
