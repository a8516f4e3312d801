#include "text/UnicodeForms.h"

#include "text/Utf8.h"
#include "text/Utf8Check.h"

#include <algorithm>

namespace cq {

namespace {

constexpr bool IsWide(UnicodeForm form) {
    return form == UnicodeForm::utf32le || form == UnicodeForm::utf32be;
}

constexpr std::size_t UnitBytes(UnicodeForm form) {
    return IsWide(form) ? 4 : 2;
}

// The unit of `form` at `bytes`, which hold at least one.
char32_t UnitAt(const unsigned char* bytes, UnicodeForm form) {
    switch (form) {
    case UnicodeForm::utf16le:
        return static_cast<char32_t>(bytes[0] | bytes[1] << 8);
    case UnicodeForm::utf16be:
        return static_cast<char32_t>(bytes[0] << 8 | bytes[1]);
    case UnicodeForm::utf32le:
        return static_cast<char32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16) |
               static_cast<char32_t>(bytes[3]) << 24;
    case UnicodeForm::utf32be:
        return static_cast<char32_t>(bytes[0]) << 24 |
               static_cast<char32_t>(bytes[1] << 16 | bytes[2] << 8 | bytes[3]);
    case UnicodeForm::none:
        break;
    }
    return 0;
}

// How many of the first bytes a form is told by, and in how many parts of them its zero bytes
// must mostly stand.
constexpr std::size_t kFormSampleBytes = 64 * 1024;
constexpr std::size_t kFormSampleParts = 16;

} // namespace

UnicodeForm MarkedUnicodeForm(std::string_view bytes) {
    // UTF-32LE's mark begins with UTF-16LE's.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4))) {
        return UnicodeForm::utf32le;
    }
    if (bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        return UnicodeForm::utf32be;
    }
    if (bytes.starts_with("\xFF\xFE")) {
        return UnicodeForm::utf16le;
    }
    if (bytes.starts_with("\xFE\xFF")) {
        return UnicodeForm::utf16be;
    }
    return UnicodeForm::none;
}

UnicodeForm UnmarkedUnicodeForm(std::string_view bytes) {
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none) {
        return UnicodeForm::none;
    }
    const std::string_view sample = bytes.substr(0, std::min(bytes.size(), kFormSampleBytes));
    std::size_t zeros[4] = {};
    for (std::size_t i = 0; i < sample.size(); ++i) {
        zeros[i % 4] += sample[i] == '\0' ? 1 : 0;
    }
    // Characters below U+10000, as nearly all text is, leave two zero bytes in each UTF-32 unit.
    const std::size_t quads = sample.size() / 4;
    const auto nearlyAll = [&](std::size_t count) { return quads != 0 && count * 10 >= quads * 9; };
    if (sample.size() % 4 == 0 && zeros[3] == quads && nearlyAll(zeros[2])) {
        return UnicodeForm::utf32le;
    }
    if (sample.size() % 4 == 0 && zeros[0] == quads && nearlyAll(zeros[1])) {
        return UnicodeForm::utf32be;
    }
    // In UTF-16 each ASCII character leaves its zero byte on the same side of its unit, and few
    // zero bytes lie on the other side (in characters such as U+4E00, or in surrogates). Text
    // that is valid UTF-8 is taken for UTF-16 only when most of its units have that zero, as
    // text of ASCII characters has: a NUL byte or a few in UTF-8 text never make it so. Other
    // text needs a tenth of its characters at least to be ASCII (line ends, separators, digits,
    // markup), and the zeros spread over it: two at least, standing in most of its parts of a
    // few units each, where zero bytes written into CP932 text stand in one place.
    const std::size_t units = sample.size() / 2;
    const std::size_t first = zeros[0] + zeros[2];
    const std::size_t second = zeros[1] + zeros[3];
    const std::size_t parts = std::clamp<std::size_t>(units / 4, 1, kFormSampleParts);
    const auto spread = [&](std::size_t side) {
        std::size_t partsWithZero = 0;
        for (std::size_t part = 0; part < parts; ++part) {
            const std::size_t begin = part * units / parts;
            const std::size_t end = (part + 1) * units / parts;
            for (std::size_t unit = begin; unit < end; ++unit) {
                if (sample[unit * 2 + side] == '\0') {
                    ++partsWithZero;
                    break;
                }
            }
        }
        return partsWithZero * 2 > parts;
    };
    // A sample cut from longer bytes may end inside a character.
    const std::size_t validUtf8 = ValidUtf8PrefixLength(sample);
    const bool utf8 = validUtf8 == sample.size() ||
                      (sample.size() < bytes.size() && sample.size() - validUtf8 < 4);
    const auto oneSided = [&](std::size_t side, std::size_t other, std::size_t offset) {
        if (side < 2 || other * 4 > side) {
            return false;
        }
        return utf8 ? side * 2 > units : side * 10 >= units && spread(offset);
    };
    if (oneSided(second, first, 1)) {
        return UnicodeForm::utf16le;
    }
    if (oneSided(first, second, 0)) {
        return UnicodeForm::utf16be;
    }
    return UnicodeForm::none;
}

std::string UnicodeToUtf8(std::string_view bytes, UnicodeForm form) {
    const std::size_t unit = UnitBytes(form);
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size() / unit * unit;
    std::string out;
    out.reserve(bytes.size() / unit * 3);
    constexpr char32_t kReplacement = 0xFFFD;
    while (at != end) {
        char32_t cp = UnitAt(at, form);
        at += unit;
        if (!IsWide(form) && cp >= 0xD800 && cp <= 0xDBFF && at != end) {
            const char32_t low = UnitAt(at, form);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                at += unit;
            }
        }
        const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
        AppendUtf8(surrogate || cp > 0x10FFFF ? kReplacement : cp, out);
    }
    if (bytes.size() % unit != 0) {
        AppendUtf8(kReplacement, out);
    }
    return out;
}

namespace {

void AppendUnit(char32_t unit, UnicodeForm form, std::string& out) {
    const auto byte = [&](int shift) { out.push_back(static_cast<char>((unit >> shift) & 0xFF)); };
    switch (form) {
    case UnicodeForm::utf16le:
        byte(0), byte(8);
        break;
    case UnicodeForm::utf16be:
        byte(8), byte(0);
        break;
    case UnicodeForm::utf32le:
        byte(0), byte(8), byte(16), byte(24);
        break;
    case UnicodeForm::utf32be:
        byte(24), byte(16), byte(8), byte(0);
        break;
    case UnicodeForm::none:
        break;
    }
}

constexpr std::string_view kFormNames[] = {"", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE"};

} // namespace

void AppendInUnicodeForm(std::string_view utf8, UnicodeForm form, std::string& out) {
    out.reserve(out.size() + utf8.size() * UnitBytes(form));
    while (!utf8.empty()) {
        const Utf8Char ch = DecodeUtf8Char(utf8);
        const char32_t cp = ch ? ch.codePoint : 0xFFFD;
        utf8.remove_prefix(ch ? ch.length : 1);
        if (!IsWide(form) && cp >= 0x10000) {
            AppendUnit(0xD800 + ((cp - 0x10000) >> 10), form, out);
            AppendUnit(0xDC00 + ((cp - 0x10000) & 0x3FF), form, out);
        } else {
            AppendUnit(cp, form, out);
        }
    }
}

std::size_t MarkBytes(UnicodeForm form) {
    return form == UnicodeForm::none ? 0 : UnitBytes(form);
}

std::string_view UnicodeFormName(UnicodeForm form) {
    return kFormNames[static_cast<int>(form)];
}

UnicodeForm UnicodeFormNamed(std::string_view name) {
    for (int i = 1; i < 5; ++i) {
        if (kFormNames[i] == name) {
            return static_cast<UnicodeForm>(i);
        }
    }
    return UnicodeForm::none;
}

} // namespace cq
