#pragma once

#include "html/MarkupOptions.h"

#include <string>

namespace cq {

// What the preview page is written as: the markup's options and the charset the page is
// written in and declares (for the HTML 4 and 3.2 forms; the HTML5 form's page is UTF-8).
struct PreviewOptions : MarkupOptions {
    std::string previewCharset = "Shift_JIS";
};

} // namespace cq
