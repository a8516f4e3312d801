#pragma once

#include <QString>

#include <string_view>

namespace cq {

// The core keeps texts as UTF-8; this converts at the edge to Qt.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace cq
