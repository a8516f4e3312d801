/*
 * Finds the folder of the preferences file, reads the remembered choices from it and writes them
 * back. ReadPreferences and PreferencesText mirror each other and have to use the same section and
 * key names, or a choice would be written and not found again. Each value is checked by itself on
 * reading, so a bad one loses only its own choice.
 */
#include "setup/Preferences.h"

#include "files/FileReplace.h"
#include "session/FileNameLine.h"
#include "session/StateFolder.h"
#include "setup/IniValues.h"

#include <cstdlib>

namespace cq {

namespace {

constexpr std::string_view kSection = "preferences";

void AddLine(std::string& text, std::string_view key, std::string_view value) {
    text.append(key).append("=").append(value).append("\n");
}

// A choice not remembered gets no line, so that it reads back as nothing rather than as false.
void AddBool(std::string& text, std::string_view key, const std::optional<bool>& value) {
    if (value) {
        AddLine(text, key, *value ? "1" : "0");
    }
}

} // namespace

std::optional<std::filesystem::path> PreferencesFolder(const char* configHome, const char* home) {
    // An empty variable fails this test like an unset one, as its first character is the
    // terminating null.
    if (configHome != nullptr && configHome[0] == '/') {
        return std::filesystem::path(configHome) / "cellquilt";
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".config" / "cellquilt";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> PreferencesFolderFromEnvironment() {
    return PreferencesFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

Preferences ReadPreferences(const std::filesystem::path& file) {
    const IniValues ini(file);
    Preferences p;
    p.cellEditing = ini.Bool(kSection, "CellEditing");
    p.showBlocks = ini.Bool(kSection, "ShowBlocks");
    p.showFormat = ini.Bool(kSection, "ShowFormat");
    p.showMarkup = ini.Bool(kSection, "ShowMarkup");
    // The name is matched exactly, so "HTML5" in capitals is dropped here and does not reach the
    // rest of the program.
    if (auto form = ini.Get(kSection, "OutputForm"); form && FindOutputForm(*form)) {
        p.form = std::move(*form);
    }
    if (auto geometry = ini.Get(kSection, "WindowGeometry"); geometry && !geometry->empty()) {
        p.windowGeometry = std::move(*geometry);
    }
    if (const auto width = ini.Integer(kSection, "MarkupPaneWidth"); width && *width > 0) {
        p.markupPaneWidth = *width;
    }
    if (const auto folder = ini.Get(kSection, "LastFolder")) {
        // The path was stored through EncodeFileNameLine and has to be decoded by its counterpart.
        // A relative path is dropped, since its meaning would depend on the working directory.
        if (auto bytes = DecodeFileNameLine(*folder); bytes && bytes->starts_with('/')) {
            p.lastFolder = std::filesystem::path(std::move(*bytes));
        }
    }
    return p;
}

// Apart from the folder, values go in as they are, so the form and the geometry must hold no line
// break: it would end the value early.
std::string PreferencesText(const Preferences& p) {
    std::string text = "[preferences]\n";
    AddBool(text, "CellEditing", p.cellEditing);
    AddBool(text, "ShowBlocks", p.showBlocks);
    AddBool(text, "ShowFormat", p.showFormat);
    AddBool(text, "ShowMarkup", p.showMarkup);
    if (p.form) {
        AddLine(text, "OutputForm", *p.form);
    }
    if (p.windowGeometry) {
        AddLine(text, "WindowGeometry", *p.windowGeometry);
    }
    if (p.markupPaneWidth) {
        AddLine(text, "MarkupPaneWidth", std::to_string(*p.markupPaneWidth));
    }
    if (p.lastFolder) {
        AddLine(text, "LastFolder", EncodeFileNameLine(p.lastFolder->native()));
    }
    return text;
}

bool WritePreferences(const std::filesystem::path& folder, const Preferences& preferences) {
    // The order matters: the file is written only once its folder is there.
    return MakePrivateFolder(folder) == 0 &&
           ReplaceFile(folder / kPreferencesFileName, PreferencesText(preferences)).Replaced();
}

} // namespace cq
