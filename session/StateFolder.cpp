/*
 * Chooses the state folder's path from two environment values, and makes that folder on request;
 * choosing touches no disk.
 */
#include "session/StateFolder.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <system_error>

namespace cq {

std::optional<std::filesystem::path> StateFolder(const char* stateHome, const char* home) {
    // An empty value fails this test like a relative one, and `home` is tried next.
    if (stateHome != nullptr && stateHome[0] == '/') {
        return std::filesystem::path(stateHome) / "cellquilt";
    }
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "state" / "cellquilt";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> StateFolderFromEnvironment() {
    return StateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int MakePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // Only the parents are made here, with the default mode; mkdir then gives the last folder 0700
    // from the start. One that already exists keeps its mode.
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) {
        return error.value();
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

} // namespace cq
