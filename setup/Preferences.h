#pragma once

#include "setup/OutputSettings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace cq {

// The choices the program remembers for the next run, in its preferences file: nothing for a
// choice not remembered. The settings files beside the program stay read-only; where they set a
// key, they win over what is remembered here.
struct Preferences {
    std::optional<bool> cellEditing;
    std::optional<bool> showBlocks;
    std::optional<bool> showFormat;
    std::optional<bool> showMarkup;
    // The output form by its name in kOutputFormNames (an HTML form or another language).
    std::optional<std::string> form;
    // The main window's place, size and state as the window system gives them, in base64.
    std::optional<std::string> windowGeometry;
    std::optional<int> markupPaneWidth; // pixels
    // The folder of the file last opened or saved, in the system's bytes.
    std::optional<std::filesystem::path> lastFolder;

    bool operator==(const Preferences&) const = default;
};

// "cellquilt" in $XDG_CONFIG_HOME, or in ~/.config when that is unset or not an absolute path,
// as the desktop's base directory rules say; `configHome` and `home` are the variables' values,
// null when unset. Nothing when neither gives an absolute folder.
std::optional<std::filesystem::path> PreferencesFolder(const char* configHome, const char* home);
std::optional<std::filesystem::path> PreferencesFolderFromEnvironment();

// The file in that folder.
inline constexpr const char* kPreferencesFileName = "preferences.ini";

// What the file remembers; a missing or unreadable file, and a value that cannot be read,
// remember nothing.
Preferences ReadPreferences(const std::filesystem::path& file);

// The file's text: section [preferences], one key a line, only the choices remembered.
std::string PreferencesText(const Preferences& preferences);

// Writes the file, making its folder (private to the user) when needed, by replacement, so that
// a write that fails leaves the old file; whether it was written.
bool WritePreferences(const std::filesystem::path& folder, const Preferences& preferences);

} // namespace cq
