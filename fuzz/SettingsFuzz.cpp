// Two kinds of input. Arbitrary bytes are read as both settings files: reading never fails,
// texts come out as UTF-8 and grid sizes stay within their ranges. An input that begins with a
// NUL byte instead drives a writer of settings files: it writes values for the keys of both
// files, names in any letter case, in any order, with blanks around names and values, some keys
// twice, in other sections or before any section; every key then reads back as the reading rules
// give for what was written first in its own section.
#include "FuzzSupport.h"
#include "setup/Settings.h"
#include "support/TempFolder.h"
#include "text/TextCodec.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using cq::fuzz::Require;

// Bytes taken from the front of the input; zero once it is used up.
class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}
    std::uint8_t Byte() {
        return pos_ < bytes_.size() ? static_cast<std::uint8_t>(bytes_[pos_++]) : 0;
    }
    template <std::size_t N> std::string_view Pick(const std::array<std::string_view, N>& from) {
        return from[Byte() % N];
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

enum class Kind { Text, Integer, Flag, CellSize, BorderSize, Code };

struct Key {
    const char* section;
    const char* name;
    Kind kind;
};

constexpr std::array<Key, 13> kKeys = {{
    {"setting", "ShortOutput", Kind::Flag},
    {"setting", "ConnectionString", Kind::Text},
    {"setting", "ColWidth", Kind::CellSize},
    {"setting", "RowHeight", Kind::CellSize},
    {"setting", "BorderColWidth", Kind::BorderSize},
    {"setting", "BorderRowHeight", Kind::BorderSize},
    {"setting", "ShiftJIS", Kind::Text},
    {"TableAttribute", "Border", Kind::Integer},
    {"TableAttribute", "Width", Kind::Text},
    {"TableAttribute", "Frame", Kind::Code},
    {"TableAttribute", "Rules", Kind::Code},
    {"Prog", "Browser", Kind::Text},
    {"Prog", "TagLower", Kind::Flag},
}};

// A decimal integer as the rules read it: an optional sign and digits, within 32 bits.
std::optional<std::int32_t> Decimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = std::min<std::int64_t>(value * 10 + (ch - '0'), std::int64_t{1} << 40);
    }
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::string Value(Input& in, Kind kind) {
    constexpr std::array<std::string_view, 14> kPieces = {"a", "Z", "0", "連結", "😀", "=", ";",
                                                          "#", "[", "]", "\"",   "&", " ", "\t"};
    constexpr std::array<std::string_view, 16> kNumbers = {
        "0",        "1",          "24",         "64",          "999",        "1000", "1001", "-1",
        "16777216", "2147483647", "2147483648", "-2147483648", "4294967297", "+12",  "0007", "257"};
    constexpr std::array<std::string_view, 8> kNotNumbers = {"",    "abc", "12px", "0x20",
                                                             "+-5", "--1", "1 2",  "٣"};
    std::string value;
    const std::uint8_t how = in.Byte();
    if (kind == Kind::Text || how % 8 == 0) {
        for (int n = how % 12; n > 0; --n) {
            value += in.Pick(kPieces);
        }
    } else if (how % 8 == 1) {
        value = in.Pick(kNotNumbers);
    } else if (how % 8 == 2) {
        // Any 32-bit value, or past it.
        std::uint64_t bits = 0;
        for (int i = 0; i < 5; ++i) {
            bits = (bits << 8) | in.Byte();
        }
        value = std::to_string(static_cast<std::int64_t>(bits) - (std::int64_t{1} << 39));
    } else {
        value = in.Pick(kNumbers);
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// The name in a letter case chosen by the input, with blanks around it.
std::string Spelled(Input& in, std::string_view name) {
    const std::uint8_t bits = in.Byte();
    std::string spelled = bits & 1 ? " " : "";
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char ch = name[i];
        const bool flip = (in.Byte() & 1) != 0;
        spelled += flip && ch >= 'a' && ch <= 'z'   ? static_cast<char>(ch - 32)
                   : flip && ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch + 32)
                                                    : ch;
    }
    return spelled + (bits & 2 ? "\t" : "");
}

// Writes a settings file from the input and checks what each key reads back as.
void CheckWrittenSettings(std::string_view input) {
    static const cq::testing::TempFolder folder;
    Input in(input);
    std::array<std::optional<std::string>, kKeys.size()> first; // the value that must win
    std::string file = in.Byte() & 1 ? "\xEF\xBB\xBF" : "";
    const std::string lineEnd = in.Byte() & 1 ? "\r\n" : "\n";
    // Keys before any section and in a section of their own are no key of the program's.
    file += "ColWidth=7" + lineEnd + "[Other]" + lineEnd + "RowHeight=9" + lineEnd;
    for (const std::string_view section : {"setting", "TableAttribute", "Prog"}) {
        file += "[" + Spelled(in, section) + "]" + lineEnd + ";ColWidth=5" + lineEnd;
        const std::size_t rotation = in.Byte();
        for (std::size_t n = 0; n < kKeys.size(); ++n) {
            const std::size_t k = (n + rotation) % kKeys.size();
            if (kKeys[k].section != section) {
                continue;
            }
            for (int times = in.Byte() % 3; times > 0; --times) {
                const std::string value = Value(in, kKeys[k].kind);
                if (!first[k]) {
                    first[k] = std::string(Trimmed(value));
                }
                file += Spelled(in, kKeys[k].name) + "=" + value + lineEnd;
            }
        }
    }
    const auto path = folder.Write("settings.INI", file);

    // What each kind of key reads as for the value written first, or its default.
    const auto text = [&](std::size_t k, std::string_view fallback) {
        return first[k].value_or(std::string(fallback));
    };
    const auto integer = [&](std::size_t k, std::int32_t fallback) {
        return first[k] ? Decimal(*first[k]).value_or(fallback) : fallback;
    };
    const auto size = [&](std::size_t k, int least, int fallback) {
        const std::int32_t value = integer(k, fallback);
        return value < least || value > 1000 ? fallback : value;
    };
    const cq::OwnSettings own = cq::ReadOwnSettings(path);
    Require(own.oneLineRows == (integer(0, 1) != 0), "ShortOutput");
    Require(own.coveredCellText == text(1, "[連結]"), "ConnectionString");
    Require(own.columnWidth == size(2, 1, 64), "ColWidth");
    Require(own.rowHeight == size(3, 1, 24), "RowHeight");
    Require(own.fixedColumnWidth == size(4, 0, 32), "BorderColWidth");
    Require(own.fixedRowHeight == size(5, 0, 12), "BorderRowHeight");
    Require(own.previewCharset == text(6, "Shift_JIS"), "ShiftJIS");
    Require(own.border == integer(7, 0), "Border");
    Require(own.width == text(8, ""), "Width");
    Require(own.frame == (integer(9, 0) & 0xFF), "Frame, its low 8 bits");
    Require(own.rules == (integer(10, 0) & 0xFF), "Rules, its low 8 bits");
    const cq::CompanionSettings companion = cq::ReadCompanionSettings(path);
    Require(companion.browser == text(11, ""), "Browser");
    Require(companion.lowerCaseTags == (integer(12, 0) != 0), "TagLower");
}

void CheckAnyBytes(std::string_view input) {
    static const cq::testing::TempFolder folder;
    const auto path = folder.Write("settings.INI", input);
    const cq::OwnSettings own = cq::ReadOwnSettings(path);
    Require(cq::IsValidUtf8(own.coveredCellText), "ConnectionString is UTF-8");
    Require(cq::IsValidUtf8(own.previewCharset), "ShiftJIS is UTF-8");
    Require(cq::IsValidUtf8(own.width), "Width is UTF-8");
    Require(own.columnWidth >= 1 && own.columnWidth <= cq::kMaxGridSize && own.rowHeight >= 1 &&
                own.rowHeight <= cq::kMaxGridSize,
            "cell sizes are within their range");
    Require(own.fixedColumnWidth >= 0 && own.fixedColumnWidth <= cq::kMaxGridSize &&
                own.fixedRowHeight >= 0 && own.fixedRowHeight <= cq::kMaxGridSize,
            "border sizes are within their range");
    const cq::CompanionSettings companion = cq::ReadCompanionSettings(path);
    Require(cq::IsValidUtf8(companion.browser), "Browser is UTF-8");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = cq::fuzz::AsText(data, size);
    if (input.starts_with('\0')) {
        CheckWrittenSettings(input.substr(1));
    } else {
        CheckAnyBytes(input);
    }
    return 0;
}
