/*
 * Changes and compares the case of ASCII letters byte by byte, so the bytes of multibyte UTF-8
 * characters stay as they are.
 */
#include "text/AsciiCase.h"

#include <algorithm>

namespace cq {

namespace {

std::string ShiftAsciiLetters(std::string_view text, char from, char to) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= from && ch <= from + 25) {
            // From 'a' to 'A', 'c' gives 99 - 97 + 65 = 67, 'C'.
            ch = static_cast<char>(ch - from + to);
        }
    }
    return out;
}

} // namespace

std::string AsciiUpper(std::string_view text) {
    return ShiftAsciiLetters(text, 'a', 'A');
}

std::string AsciiLower(std::string_view text) {
    return ShiftAsciiLetters(text, 'A', 'a');
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32) : ch; };
    // The sizes come first: std::equal reads as many bytes of b as a has and would run past a
    // shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace cq
