#pragma once

#include <string>

namespace cq {

// How and where the table goes out, fixed at start-up: the HTML version and tag case of the
// markup, the preview page's path and charset, and the browser that shows it.
struct OutputSettings {
    bool html4 = true;
    bool lowerCaseTags = false;
    std::string previewCharset = "Shift_JIS";
    std::string previewFile; // a path in the system's bytes, which need not be UTF-8
    std::string browserPath;
};

} // namespace cq
