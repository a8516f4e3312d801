/*
 * Turns a settings file into one flat map from section and key to value text, and answers typed
 * lookups from it. The constructor does all the reading: it takes the bounded head of the file,
 * decodes it and splits it into lines, so later lookups touch only the map. Integer builds on Get,
 * and Bool and Size build on Integer, so a single parser decides what counts as a number. When no
 * bytes can be read the map stays empty, and lookups give nothing or their fallback.
 */
#include "setup/IniValues.h"

#include "files/FileLookup.h"
#include "setup/Settings.h"
#include "text/TextCodec.h"

#include <charconv>

namespace cq {

namespace {

// The lines of a settings file that lie whole within the read limit. Past the limit the file is
// cut at its last line end before it, so that no key is read with a cut value and the encoding
// is judged on whole characters.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& file) {
    // One byte more than the limit is asked for, to tell a file of exactly that size from a longer
    // one.
    auto bytes = ReadFileHead(file, kSettingsReadLimit + 1);
    if (bytes && bytes->size() > kSettingsReadLimit) {
        // The search starts at the last byte within the limit, so a line end in the extra byte
        // does not count. With no line end at all, nothing is kept.
        const std::size_t lineEnd = bytes->rfind('\n', kSettingsReadLimit - 1);
        bytes->resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return bytes;
}

// The result points into `text` and lasts no longer than it. "\r" counts as a blank, which takes
// the rest of a CR LF line end off.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

} // namespace

IniValues::IniValues(const std::filesystem::path& file) {
    const auto bytes = ReadSettingsText(file);
    if (!bytes) {
        return;
    }
    const std::string text = DecodeTextFile(*bytes);
    std::optional<std::string> section; // lower-cased, with the separator
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        // Moves on before the `continue`s below, which would otherwise repeat the same line for
        // ever.
        start = end + 1;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // A header without "]" is skipped, and the section before it stays in force.
            if (const std::size_t close = line.find(']'); close != std::string_view::npos) {
                // No line holds "\n", so as the separator it keeps section "a b" with key "c"
                // apart from section "a" with key "b c".
                section = AsciiLower(trimmed(line.substr(1, close - 1))) + '\n';
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        // Keys above the first header belong to no section and are dropped.
        if (!section || equals == std::string_view::npos) {
            continue;
        }
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        values_.try_emplace(*section + AsciiLower(trimmed(line.substr(0, equals))),
                            trimmed(line.substr(equals + 1)));
    }
}

std::optional<std::string> IniValues::Get(std::string_view section, std::string_view key) const {
    const auto it = values_.find(AsciiLower(section) + '\n' + AsciiLower(key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::string IniValues::String(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    // A key that is present with an empty value gives the empty text, not the fallback.
    return Get(section, key).value_or(std::string(fallback));
}

std::optional<std::int32_t> IniValues::Integer(std::string_view section,
                                               std::string_view key) const {
    const auto value = Get(section, key);
    if (!value || value->empty()) {
        return std::nullopt;
    }
    // std::from_chars takes a "-" but no "+", so the plus is removed by hand; "+-5" would then
    // pass as -5 without the check.
    std::string_view digits = *value;
    if (digits.front() == '+') {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            return std::nullopt; // one sign only
        }
    }
    std::int32_t result = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // The whole value must be used up: "12px" stops early, "99999999999" is out of range, and a
    // lone "+" leaves no digits.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return result;
}

std::int32_t IniValues::Integer(std::string_view section, std::string_view key,
                                std::int32_t fallback) const {
    return Integer(section, key).value_or(fallback);
}

std::optional<bool> IniValues::Bool(std::string_view section, std::string_view key) const {
    const auto value = Integer(section, key);
    return value ? std::optional(*value != 0) : std::nullopt;
}

bool IniValues::Bool(std::string_view section, std::string_view key, bool fallback) const {
    return Bool(section, key).value_or(fallback);
}

int IniValues::Size(std::string_view section, std::string_view key, int least, int fallback) const {
    const std::int32_t value = Integer(section, key, fallback);
    // A size out of range is not clamped: with least 1 and fallback 64, both 0 and 1001 give 64.
    return value < least || value > kMaxGridSize ? fallback : value;
}

} // namespace cq
