#pragma once

#include "setup/OutputSettings.h"
#include "setup/UiLanguage.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace cq {

// The program's own settings file, read once at start and never written.
struct OwnSettings {
    // [setting]
    bool oneLineRows = true;
    std::string coveredCellText = "[連結]";
    int columnWidth = 64;
    int rowHeight = 24;
    int fixedColumnWidth = 32;
    int fixedRowHeight = 12;
    std::string previewCharset = "Shift_JIS";
    // How the HTML5 form writes its CSS: "class" for class names, anything else style attributes.
    Html5StyleMode html5Style = Html5StyleMode::inlineStyle;
    // How the HTML5 form says a data cell's header cells: "scope", "ids", anything else "auto".
    Html5HeadersMode html5Headers = Html5HeadersMode::automatic;
    // The grid's view options at start: blocks drawn as one cell, header cells and alignments
    // drawn as a browser shows them, the markup pane open. Nothing where the file does not set
    // one: the remembered choice (setup/Preferences.h) then gives it, else it is off.
    std::optional<bool> showBlocks;
    std::optional<bool> showFormat;
    std::optional<bool> showMarkup;
    // Pasted and opened HTML tables keep the markup that only carries a spreadsheet's own
    // styling.
    bool pasteKeepsFormatting = false;
    // In-place editing (編集 > ｾﾙ編集可能) on at start; nothing as for the view options.
    std::optional<bool> cellEditing;
    // A table the Markdown pipe table cannot hold is written in the HTML5 form.
    bool markdownHtmlTables = false;
    // 編集 > 文字として入力 on at start: "&", "<" and ">" typed into a cell go in as references.
    bool typedTextIsText = false;
    // The LaTeX form draws its rules with booktabs.
    bool latexBooktabs = false;
    // The interface's language, "ja" or "en"; without it the system's languages choose.
    std::optional<UiLanguage> language;
    // [TableAttribute]
    std::int32_t border = 0;
    std::string width;
    std::uint8_t frame = 0; // low 8 bits of the stored integer
    std::uint8_t rules = 0;
};

// The companion editor's "WEFTPAD.INI", section [Prog].
struct CompanionSettings {
    std::string browser;
    bool lowerCaseTags = false;
};

// Settings files hold a few hundred bytes. A file is read up to this many bytes; a line that
// reaches past them is not read, nor any line after it.
inline constexpr std::size_t kSettingsReadLimit = 16 * 1024 * 1024;

// The largest grid size in pixels that the settings may give; a screen shows no more.
inline constexpr int kMaxGridSize = 1000;

// Section and key names match without regard to case; integers are decimal 32-bit values and
// booleans integers (0 false, anything else true). A missing file, section or key, a value that
// is not such an integer, and a grid size outside its range read as the key's default: column
// width and row height 1 to kMaxGridSize, the fixed column's width and fixed row's height 0 (not
// shown) to kMaxGridSize. Files are UTF-8 when valid, otherwise CP932.
OwnSettings ReadOwnSettings(const std::filesystem::path& file);
CompanionSettings ReadCompanionSettings(const std::filesystem::path& file);

// Own settings file name: the executable's path with its extension replaced by ".INI", or with
// ".INI" appended when it has none.
std::filesystem::path OwnSettingsPath(const std::filesystem::path& executable);

} // namespace cq
