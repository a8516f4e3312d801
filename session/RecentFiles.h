#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace cq {

// The files last opened or saved, newest first, at most kMaxRecentFiles. They are kept in a file
// of their own in the state folder, one name a line (session/FileNameLine.h), which every running
// copy of the program reads before it changes it, so that each one's files are kept.
inline constexpr std::size_t kMaxRecentFiles = 10;

using RecentFiles = std::vector<std::filesystem::path>;

// The list a file holds; empty when it is missing or unreadable. Lines that give no name are
// passed over, and only the first kMaxRecentFiles names are taken.
RecentFiles ReadRecentFiles(const std::filesystem::path& file);
// Replaces the file by the list; the system's reason when that fails, empty otherwise.
std::string WriteRecentFiles(const std::filesystem::path& file, const RecentFiles& files);

// `file` first, taken away from where it was before, the oldest beyond the most dropped.
void PutFirst(RecentFiles& files, const std::filesystem::path& file);
void Remove(RecentFiles& files, const std::filesystem::path& file);

} // namespace cq
