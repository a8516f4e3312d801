#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// Every "section / key" of a settings file, by lower-cased names; the first occurrence wins. A
// line is a section header "[name]", a comment starting with ";" or "#", or "key=value"; blanks
// around names and values are dropped, and a line of any length is read whole. The file is read
// up to kSettingsReadLimit bytes, as UTF-8 when valid, otherwise CP932 (or UTF-16 or UTF-32
// after a byte-order mark). Integers are decimal 32-bit values and booleans integers (0 false,
// anything else true); a value that is not such an integer reads as the fallback, or nothing.
class IniValues {
public:
    explicit IniValues(const std::filesystem::path& file);

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    std::string String(std::string_view section, std::string_view key,
                       std::string_view fallback) const;
    std::optional<std::int32_t> Integer(std::string_view section, std::string_view key) const;
    std::int32_t Integer(std::string_view section, std::string_view key,
                         std::int32_t fallback) const;
    std::optional<bool> Bool(std::string_view section, std::string_view key) const;
    bool Bool(std::string_view section, std::string_view key, bool fallback) const;
    // A size outside `least` to kMaxGridSize reads as the key's default.
    int Size(std::string_view section, std::string_view key, int least, int fallback) const;

private:
    std::map<std::string, std::string> values_;
};

} // namespace cq
