#pragma once

#include <string_view>

namespace cq {

// The character reference that markup writes `ch` as where it would be read as markup in a
// text (&, < and >); empty for every other character, which stands for itself.
constexpr std::string_view MarkupReference(char ch) {
    switch (ch) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return {};
    }
}

} // namespace cq
