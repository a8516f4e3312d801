#include "setup/Settings.h"

#include "files/FileLookup.h"
#include "text/TextCodec.h"

#include <charconv>
#include <map>
#include <optional>

namespace cq {

namespace {

// The lines of a settings file that lie whole within the read limit. Past the limit the file is
// cut at its last line end before it, so that no key is read with a cut value and the encoding
// is judged on whole characters.
std::optional<std::string> ReadSettingsText(const std::filesystem::path& file) {
    auto bytes = ReadFileHead(file, kSettingsReadLimit + 1);
    if (bytes && bytes->size() > kSettingsReadLimit) {
        const std::size_t lineEnd = bytes->rfind('\n', kSettingsReadLimit - 1);
        bytes->resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
    }
    return bytes;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\f\v";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Every "section / key" of a file, by lower-cased names; the first occurrence wins. A line is
// a section header "[name]", a comment starting with ";" or "#", or "key=value"; blanks around
// names and values are dropped, and a line of any length is read whole.
class IniValues {
public:
    explicit IniValues(const std::filesystem::path& file) {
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
            const std::string_view line =
                trimmed(std::string_view(text).substr(start, end - start));
            start = end + 1;
            if (line.empty() || line.front() == ';' || line.front() == '#') {
                continue;
            }
            if (line.front() == '[') {
                if (const std::size_t close = line.find(']'); close != std::string_view::npos) {
                    section = AsciiLower(trimmed(line.substr(1, close - 1))) + '\n';
                }
                continue;
            }
            const std::size_t equals = line.find('=');
            if (!section || equals == std::string_view::npos) {
                continue;
            }
            values_.try_emplace(*section + AsciiLower(trimmed(line.substr(0, equals))),
                                trimmed(line.substr(equals + 1)));
        }
    }

    std::optional<std::string> Get(std::string_view section, std::string_view key) const {
        const auto it = values_.find(AsciiLower(section) + '\n' + AsciiLower(key));
        if (it == values_.end()) {
            return std::nullopt;
        }
        return it->second;
    }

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
        if (digits.front() == '+') {
            digits.remove_prefix(1);
            if (digits.starts_with('-')) {
                return fallback; // one sign only
            }
        }
        std::int32_t result = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), result);
        if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
            return fallback;
        }
        return result;
    }

    bool Bool(std::string_view section, std::string_view key, bool fallback) const {
        return Integer(section, key, fallback ? 1 : 0) != 0;
    }

    // A size outside `least` to kMaxGridSize reads as the key's default.
    int Size(std::string_view section, std::string_view key, int least, int fallback) const {
        const std::int32_t value = Integer(section, key, fallback);
        return value < least || value > kMaxGridSize ? fallback : value;
    }

private:
    std::map<std::string, std::string> values_;
};

} // namespace

OwnSettings ReadOwnSettings(const std::filesystem::path& file) {
    const IniValues ini(file);
    OwnSettings s;
    s.oneLineRows = ini.Bool("setting", "ShortOutput", s.oneLineRows);
    s.coveredCellText = ini.String("setting", "ConnectionString", s.coveredCellText);
    // Data cells stay visible; the fixed column and row, which hold no text, may be hidden.
    s.columnWidth = ini.Size("setting", "ColWidth", 1, s.columnWidth);
    s.rowHeight = ini.Size("setting", "RowHeight", 1, s.rowHeight);
    s.fixedColumnWidth = ini.Size("setting", "BorderColWidth", 0, s.fixedColumnWidth);
    s.fixedRowHeight = ini.Size("setting", "BorderRowHeight", 0, s.fixedRowHeight);
    s.previewCharset = ini.String("setting", "ShiftJIS", s.previewCharset);
    s.html5Style = EqualsIgnoringAsciiCase(ini.String("setting", "Html5Style", ""), "class")
                       ? Html5StyleMode::classNames
                       : Html5StyleMode::inlineStyle;
    s.showBlocks = ini.Bool("setting", "ShowBlocks", s.showBlocks);
    s.showFormat = ini.Bool("setting", "ShowFormat", s.showFormat);
    s.showMarkup = ini.Bool("setting", "ShowMarkup", s.showMarkup);
    s.pasteKeepsFormatting = ini.Bool("setting", "PasteKeepsFormatting", s.pasteKeepsFormatting);
    s.cellEditing = ini.Bool("setting", "CellEditing", s.cellEditing);
    s.language = UiLanguageFromSetting(ini.String("setting", "Language", ""));
    s.border = ini.Integer("TableAttribute", "Border", s.border);
    s.width = ini.String("TableAttribute", "Width", s.width);
    s.frame = static_cast<std::uint8_t>(ini.Integer("TableAttribute", "Frame", s.frame) & 0xFF);
    s.rules = static_cast<std::uint8_t>(ini.Integer("TableAttribute", "Rules", s.rules) & 0xFF);
    return s;
}

CompanionSettings ReadCompanionSettings(const std::filesystem::path& file) {
    const IniValues ini(file);
    CompanionSettings s;
    s.browser = ini.String("Prog", "Browser", s.browser);
    s.lowerCaseTags = ini.Bool("Prog", "TagLower", s.lowerCaseTags);
    return s;
}

std::filesystem::path OwnSettingsPath(const std::filesystem::path& executable) {
    std::filesystem::path p = executable;
    p.replace_extension(".INI");
    return p;
}

} // namespace cq
