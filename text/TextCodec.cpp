/*
 * Tries a byte-order mark, then UTF-8 validity, and leaves CP932 for bytes that fail both.
 */
#include "text/TextCodec.h"

namespace cq {

std::string DecodeTextFile(std::string_view bytes) {
    // FE and FF occur in no UTF-8, so marked text would otherwise fall through to CP932.
    if (const UnicodeForm form = MarkedUnicodeForm(bytes); form != UnicodeForm::none) {
        return UnicodeToUtf8(bytes.substr(MarkBytes(form)), form);
    }
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            bytes.remove_prefix(3);
        }
        return std::string(bytes);
    }
    return Cp932ToUtf8(bytes);
}

} // namespace cq
