#pragma once

#include <QString>

#include <filesystem>
#include <string_view>

namespace cq {

// The core keeps texts and paths as UTF-8; these convert at the edge to Qt.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::filesystem::path ToPath(const QString& path) {
    return std::filesystem::path(path.toStdString());
}

} // namespace cq
