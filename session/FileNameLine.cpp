/*
 * Turns bytes into printable text and back, with two upper-case hex digits for each escaped byte,
 * so that "a b" becomes "a%20b" and no blank or line break is left to split the result.
 */
#include "session/FileNameLine.h"

namespace cq {

namespace {

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

} // namespace

std::string EncodeFileNameLine(std::string_view name) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(name.size());
    for (const char c : name) {
        // Without the cast a byte above 0x7F would be negative where char is signed, and the shift
        // would index outside kDigits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte > 0x7E || byte == '%') {
            line += '%';
            line += kDigits[byte >> 4];
            line += kDigits[byte & 0xF];
        } else {
            line += c;
        }
    }
    return line;
}

std::optional<std::string> DecodeFileNameLine(std::string_view line) {
    std::string name;
    name.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            name += line[i];
            continue;
        }
        // Both digits must be there: "%4" ends too early, while "%41" gives 'A'.
        if (i + 2 >= line.size()) {
            return std::nullopt;
        }
        const int high = HexValue(line[i + 1]);
        const int low = HexValue(line[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        name += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return name;
}

} // namespace cq
