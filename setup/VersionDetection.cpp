/*
 * Decides which HTML form to write and which file to open, from a tag list's first line or from
 * the command line's arguments. A tag list changes both answers: DetectHtmlVersion then ignores
 * the argument, and FileArgument no longer takes the first argument for a version.
 */
#include "setup/VersionDetection.h"

#include "files/FileLookup.h"
#include "text/TextCodec.h"

namespace cq {

namespace {

constexpr std::size_t kTagListHeadBytes = 4096;

} // namespace

std::optional<std::string> ReadTagListFirstLine(const std::filesystem::path& file,
                                                int* systemError) {
    auto head = ReadFileHead(file, kTagListHeadBytes, systemError);
    if (!head) {
        return std::nullopt;
    }
    std::string_view text = *head;
    // A UTF-8 byte-order mark would otherwise stand before "HTML5" and spoil the prefix match.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    // An empty file gives an empty line, not nullopt, and so ends as too old rather than unknown.
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

VersionDecision DetectHtmlVersion(const std::optional<std::string>& tagListLine,
                                  std::string_view firstArgument) {
    std::string version;
    if (tagListLine) {
        version = *tagListLine;
    } else {
        // Only the argument is upper-cased; a tag list line "html5" matches no prefix below.
        version = AsciiUpper(firstArgument);
        if (version.substr(0, 4) != "HTML") {
            return {kExitVersionUnknown};
        }
    }
    // "HTML4.01" is cut to "HTML4"; a bare "HTML" passes the check above but is refused as too
    // old.
    const std::string_view prefix = std::string_view(version).substr(0, 5);
    if (prefix == "HTML5") {
        return {0, HtmlForm::html5};
    }
    if (prefix == "HTML4") {
        return {0, HtmlForm::html4};
    }
    if (prefix == "HTML3") {
        return {0, HtmlForm::html32};
    }
    return {kExitVersionTooOld};
}

std::optional<std::filesystem::path> FileArgument(bool tagList, const std::string& firstArgument,
                                                  const std::string& secondArgument) {
    if (!tagList) {
        return secondArgument.empty() ? std::nullopt
                                      : std::optional<std::filesystem::path>(secondArgument);
    }
    for (const std::string* argument : {&firstArgument, &secondArgument}) {
        // With an error code given, exists reports a failed lookup as false instead of throwing.
        std::error_code error;
        if (!argument->empty() && std::filesystem::exists(*argument, error)) {
            return std::filesystem::path(*argument);
        }
    }
    return std::nullopt;
}

} // namespace cq
