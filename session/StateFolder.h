#pragma once

#include <filesystem>
#include <optional>

namespace cq {

// The folder where the program keeps what it writes for itself between runs (the recent files
// and the recovery copies): "cellquilt" in $XDG_STATE_HOME, or in ~/.local/state when that is
// unset or not an absolute path, as the desktop's base directory rules say. `stateHome` and
// `home` are the variables' values, null when unset. Nothing when neither gives an absolute
// folder.
std::optional<std::filesystem::path> StateFolder(const char* stateHome, const char* home);

// The same from the process's environment.
std::optional<std::filesystem::path> StateFolderFromEnvironment();

// Makes the folder and its parents, the folder itself private to the user (0700). Returns the
// system's error number when it fails, 0 otherwise.
int MakePrivateFolder(const std::filesystem::path& folder);

} // namespace cq
