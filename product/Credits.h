#pragma once

#include <string>
#include <string_view>

namespace cq {

// Who made this build, as the version dialog and the preview page's author link and credit
// line show it.
inline constexpr std::string_view kAuthorName = "Cellquilt developers";
inline constexpr std::string_view kAuthorMail = "cellquilt@example.org";
inline constexpr std::string_view kBuildNote = "Qt 6 build for Linux";

// The version dialog's credit line.
inline std::string CreditLine() {
    std::string line(kAuthorName);
    line.append(" (").append(kBuildNote).append(")");
    return line;
}

} // namespace cq
