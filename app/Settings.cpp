/*
 * Reads two kinds of INI settings file into plain structs. IniValues loads a whole file into a map
 * once, and its typed getters then look values up, each with a fallback. The readers pass the
 * struct's own default as that fallback, so a missing file, a missing key or an unusable number
 * leaves the default in place.
 */
#include "app/Settings.h"

#include "app/FileLookup.h"
#include "app/TextCodec.h"

#include <charconv>
#include <ini.h>
#include <map>
#include <optional>

namespace cq {

namespace {

// Settings files are a few hundred bytes; anything past this bound is not a settings file.
constexpr std::size_t kMaxSettingsBytes = 4 * 1024 * 1024;

// Changes only A to Z, by adding 32 ('A' 65 becomes 'a' 97). Other bytes, those of multibyte
// characters included, stay as they are, whatever the locale.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') {
            ch = static_cast<char>(ch + 32);
        }
    }
    return out;
}

// Every "section / key" of a file, by lower-cased names; the first occurrence wins.
class IniValues {
public:
    explicit IniValues(const std::filesystem::path& file) {
        const auto bytes = ReadFileHead(file, kMaxSettingsBytes);
        // Without bytes the map stays empty, so every lookup falls back.
        if (!bytes) {
            return;
        }
        const std::string text = DecodeTextFile(*bytes);
        ini_parse_string(text.c_str(), &IniValues::store, this);
    }

    std::optional<std::string> Get(std::string_view section, std::string_view key) const {
        // The line break keeps section and key apart: "ab" with "c" and "a" with "bc" give
        // different map keys. It must match the key built in store.
        const auto it = values_.find(lowerAscii(section) + '\n' + lowerAscii(key));
        if (it == values_.end()) {
            return std::nullopt;
        }
        return it->second;
    }

    // A key that is present with an empty value gives the empty string, not the fallback.
    std::string String(std::string_view section, std::string_view key,
                       std::string_view fallback) const {
        return Get(section, key).value_or(std::string(fallback));
    }

    std::int32_t Integer(std::string_view section, std::string_view key,
                         std::int32_t fallback) const {
        const auto value = Get(section, key);
        if (!value || value->empty()) {
            return fallback;
        }
        std::string_view digits = *value;
        // std::from_chars accepts a minus sign but no plus, so a leading plus is dropped first:
        // "+5" reads as 5.
        if (digits.front() == '+') {
            digits.remove_prefix(1);
        }
        std::int32_t result = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), result);
        // The whole value must be a number that fits 32 bits: "12px", a lone "+" and "3000000000"
        // all give the fallback.
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            return fallback;
        }
        return result;
    }

    // Only numbers count: any nonzero one is true, while a word such as "yes" gives the fallback.
    bool Bool(std::string_view section, std::string_view key, bool fallback) const {
        return Integer(section, key, fallback ? 1 : 0) != 0;
    }

    // Zero is kept as a size; a negative number gives the fallback.
    int Size(std::string_view section, std::string_view key, int fallback) const {
        const std::int32_t value = Integer(section, key, fallback);
        return value < 0 ? fallback : value;
    }

private:
    static int store(void* user, const char* section, const char* name, const char* value) {
        auto* self = static_cast<IniValues*>(user);
        // try_emplace leaves an existing entry untouched, which is what makes the first occurrence
        // win.
        self->values_.try_emplace(lowerAscii(section) + '\n' + lowerAscii(name), value);
        // Nonzero tells the inih parser that the line was handled.
        return 1;
    }

    std::map<std::string, std::string> values_;
};

} // namespace

OwnSettings ReadOwnSettings(const std::filesystem::path& file) {
    const IniValues ini(file);
    OwnSettings s;
    s.ShortOutput = ini.Bool("setting", "ShortOutput", s.ShortOutput);
    s.ConnectionString = ini.String("setting", "ConnectionString", s.ConnectionString);
    s.ColWidth = ini.Size("setting", "ColWidth", s.ColWidth);
    s.RowHeight = ini.Size("setting", "RowHeight", s.RowHeight);
    s.BorderColWidth = ini.Size("setting", "BorderColWidth", s.BorderColWidth);
    s.BorderRowHeight = ini.Size("setting", "BorderRowHeight", s.BorderRowHeight);
    s.ShiftJIS = ini.String("setting", "ShiftJIS", s.ShiftJIS);
    s.Border = ini.Integer("TableAttribute", "Border", s.Border);
    s.Width = ini.String("TableAttribute", "Width", s.Width);
    // Only the low eight bits are kept, so 257 is stored as 1 and -1 as 255.
    s.Frame = static_cast<std::uint8_t>(ini.Integer("TableAttribute", "Frame", s.Frame) & 0xFF);
    s.Rules = static_cast<std::uint8_t>(ini.Integer("TableAttribute", "Rules", s.Rules) & 0xFF);
    return s;
}

CompanionSettings ReadCompanionSettings(const std::filesystem::path& file) {
    const IniValues ini(file);
    CompanionSettings s;
    s.Browser = ini.String("Prog", "Browser", s.Browser);
    s.TagLower = ini.Bool("Prog", "TagLower", s.TagLower);
    return s;
}

std::filesystem::path OwnSettingsPath(const std::filesystem::path& executable) {
    std::filesystem::path p = executable;
    // Replaces the last extension or adds one: "tool.exe" and "tool" both become "tool.INI". The
    // capitals matter where file names are case-sensitive.
    p.replace_extension(".INI");
    return p;
}

} // namespace cq
