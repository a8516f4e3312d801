#include "html/TagCase.h"

#include "app/TextCodec.h"

namespace cq {

std::string TagCase(std::string_view fragment, bool tagLower) {
    return tagLower ? AsciiLower(fragment) : AsciiUpper(fragment);
}

} // namespace cq
