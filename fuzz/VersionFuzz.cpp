// The input is the first argument, then optionally a NUL byte and the tag list's bytes. The
// version decision is always one of the three outcomes, and a tag list that exists always
// decides.
#include "FuzzSupport.h"
#include "setup/VersionDetection.h"
#include "support/TempFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cq::fuzz::Require;
    static const cq::testing::TempFolder folder;
    const std::string_view input = cq::fuzz::AsText(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view argument = input.substr(0, split);

    std::optional<std::string> line;
    if (split != std::string_view::npos) {
        const std::string_view tagList = input.substr(split + 1);
        line = cq::ReadTagListFirstLine(folder.Write("TAGLIST.TXT", tagList));
        Require(line.has_value(), "an existing tag list is read");
        Require(line->find_first_of("\r\n") == std::string::npos, "the line has no line end");
        const std::string_view text =
            tagList.starts_with("\xEF\xBB\xBF") ? tagList.substr(3) : tagList;
        Require(text.starts_with(*line), "the line is the start of the file");
    }

    const cq::VersionDecision decision = cq::DetectHtmlVersion(line, argument);
    Require(decision.exitCode == 0 || decision.exitCode == cq::kExitVersionUnknown ||
                decision.exitCode == cq::kExitVersionTooOld,
            "the exit code is one of the three");
    Require(decision.exitCode == 0 || !decision.html4, "a fatal decision selects no version");
    Require(!line || decision.exitCode != cq::kExitVersionUnknown,
            "a tag list line always names a version or a too old one");
    return 0;
}
