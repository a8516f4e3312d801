// The input is the first argument, then optionally a NUL byte and the tag list's bytes. The
// version decision is the one the rule below gives, and a tag list that exists always decides.
#include "FuzzSupport.h"
#include "setup/VersionDetection.h"
#include "support/TempFolder.h"

namespace {

// The rule, written out: with a tag list, its first line as stored decides (read from the
// file's first 4096 bytes, after a byte-order mark); without one, the argument must begin with
// "HTML" in any letter case and is taken upper-cased. A text beginning "HTML5" selects the HTML5
// form, "HTML4" HTML 4, "HTML3" HTML 3.2, and any other is too old.
cq::VersionDecision ExpectedDecision(const std::optional<std::string_view>& tagList,
                                     std::string_view argument) {
    std::string version;
    if (tagList) {
        std::string_view head = tagList->substr(0, 4096);
        if (head.starts_with("\xEF\xBB\xBF")) {
            head.remove_prefix(3);
        }
        version = head.substr(0, head.find_first_of("\r\n"));
    } else {
        for (const char ch : argument) {
            version += ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
        }
        if (!version.starts_with("HTML")) {
            return {1};
        }
    }
    if (version.starts_with("HTML5")) {
        return {0, cq::HtmlForm::html5};
    }
    if (version.starts_with("HTML4")) {
        return {0, cq::HtmlForm::html4};
    }
    if (version.starts_with("HTML3")) {
        return {0, cq::HtmlForm::html32};
    }
    return {2};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cq::fuzz::Require;
    static const cq::testing::TempFolder folder;
    const std::string_view input = cq::fuzz::AsText(data, size);
    const std::size_t split = input.find('\0');
    const std::string_view argument = input.substr(0, split);

    std::optional<std::string> line;
    std::optional<std::string_view> tagList;
    if (split != std::string_view::npos) {
        tagList = input.substr(split + 1);
        line = cq::ReadTagListFirstLine(folder.Write("TAGLIST.TXT", *tagList));
        Require(line.has_value(), "an existing tag list is read");
        Require(line->find_first_of("\r\n") == std::string::npos, "the line has no line end");
        const std::string_view text =
            tagList->starts_with("\xEF\xBB\xBF") ? tagList->substr(3) : *tagList;
        Require(text.starts_with(*line), "the line is the start of the file");
    }

    const cq::VersionDecision decision = cq::DetectHtmlVersion(line, argument);
    Require(decision.exitCode == 0 || decision.exitCode == cq::kExitVersionUnknown ||
                decision.exitCode == cq::kExitVersionTooOld,
            "the exit code is one of the three");
    Require(decision.exitCode == 0 || decision.form == cq::VersionDecision{}.form,
            "a fatal decision selects no version");
    Require(!line || decision.exitCode != cq::kExitVersionUnknown,
            "a tag list line always names a version or a too old one");
    const cq::VersionDecision expected = ExpectedDecision(tagList, argument);
    Require(decision.exitCode == expected.exitCode && decision.form == expected.form,
            "the version is the one the rule chooses");
    return 0;
}
