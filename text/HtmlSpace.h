#pragma once

namespace cq {

// Whether `ch` is one of HTML's ASCII white space characters: space, tab, line feed, form
// feed and carriage return.
constexpr bool IsHtmlSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

} // namespace cq
