/*
 * Reads two settings files into plain structs and works out the path of the program's own one.
 * Each reader starts from a default-constructed struct, and where a field has a plain default it
 * passes that as the fallback, so these defaults are kept in the header alone.
 */
#include "setup/Settings.h"

#include "setup/IniValues.h"
#include "text/TextCodec.h"

namespace cq {

OwnSettings ReadOwnSettings(const std::filesystem::path& file) {
    const IniValues ini(file);
    OwnSettings s;
    s.oneLineRows = ini.Bool("setting", "ShortOutput", s.oneLineRows);
    // "ConnectionString=" with nothing after it gives covered cells an empty text; only a missing
    // key keeps the default.
    s.coveredCellText = ini.String("setting", "ConnectionString", s.coveredCellText);
    // Data cells stay visible; the fixed column and row, which hold no text, may be hidden.
    s.columnWidth = ini.Size("setting", "ColWidth", 1, s.columnWidth);
    s.rowHeight = ini.Size("setting", "RowHeight", 1, s.rowHeight);
    s.fixedColumnWidth = ini.Size("setting", "BorderColWidth", 0, s.fixedColumnWidth);
    s.fixedRowHeight = ini.Size("setting", "BorderRowHeight", 0, s.fixedRowHeight);
    s.previewCharset = ini.String("setting", "ShiftJIS", s.previewCharset);
    // The empty fallback equals no known word, so a missing key and an unknown one both end in the
    // last branch. The same holds for the headers below.
    s.html5Style = EqualsIgnoringAsciiCase(ini.String("setting", "Html5Style", ""), "class")
                       ? Html5StyleMode::classNames
                       : Html5StyleMode::inlineStyle;
    const std::string headers = ini.String("setting", "Html5Headers", "");
    s.html5Headers = EqualsIgnoringAsciiCase(headers, "scope") ? Html5HeadersMode::scope
                     : EqualsIgnoringAsciiCase(headers, "ids") ? Html5HeadersMode::ids
                                                               : Html5HeadersMode::automatic;
    // Read without a fallback, to keep "not set" apart from "set to 0": a remembered choice may
    // stand in only for the former.
    s.showBlocks = ini.Bool("setting", "ShowBlocks");
    s.showFormat = ini.Bool("setting", "ShowFormat");
    s.showMarkup = ini.Bool("setting", "ShowMarkup");
    s.pasteKeepsFormatting = ini.Bool("setting", "PasteKeepsFormatting", s.pasteKeepsFormatting);
    s.cellEditing = ini.Bool("setting", "CellEditing");
    s.markdownHtmlTables = ini.Bool("setting", "MarkdownHtmlTables", s.markdownHtmlTables);
    s.typedTextIsText = ini.Bool("setting", "TypedTextIsText", s.typedTextIsText);
    s.latexBooktabs = ini.Bool("setting", "LatexBooktabs", s.latexBooktabs);
    s.language = UiLanguageFromSetting(ini.String("setting", "Language", ""));
    s.border = ini.Integer("TableAttribute", "Border", s.border);
    s.width = ini.String("TableAttribute", "Width", s.width);
    // The mask keeps the low byte before the cast: 257 gives 1 and -1 gives 255.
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
    // replace_extension changes the path in place, hence the copy. Only what follows the last dot
    // is replaced: "tool-1.2" gives "tool-1.INI".
    std::filesystem::path p = executable;
    p.replace_extension(".INI");
    return p;
}

} // namespace cq
