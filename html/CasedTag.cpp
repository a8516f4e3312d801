/*
 * Both letter cases are left to the ASCII converters of the text codec.
 */
#include "html/CasedTag.h"

#include "text/TextCodec.h"

namespace cq {

std::string CasedTag(std::string_view fragment, bool lowerCaseTags) {
    return lowerCaseTags ? AsciiLower(fragment) : AsciiUpper(fragment);
}

} // namespace cq
