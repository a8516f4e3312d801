#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <string_view>

namespace cq {

// The core keeps texts as UTF-8; this converts at the edge to Qt.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A file name as Qt shows it, in the system's bytes.
inline std::filesystem::path ToPath(const QString& name) {
    return std::filesystem::path(QFile::encodeName(name).toStdString());
}

} // namespace cq
