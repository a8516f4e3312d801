/*
 * Puts the ASCII letters of a markup fragment in one case.
 */
#include "html/TagCase.h"

#include "text/TextCodec.h"

namespace cq {

std::string TagCase(std::string_view fragment, bool tagLower) {
    return tagLower ? AsciiLower(fragment) : AsciiUpper(fragment);
}

} // namespace cq
