#pragma once

#include "preview/CharsetConverters.h"

#include <string>

namespace cq::testing {

// The system's converters less every one to CP932, as on a system whose iconv lacks it.
class ConvertersWithoutCp932 final : public CharsetConverters {
public:
    iconv_t OpenFromUtf8(const std::string& toCode) const override {
        return toCode.rfind("CP932", 0) == 0 ? kNoConverter
                                             : CharsetConverters::OpenFromUtf8(toCode);
    }
};

} // namespace cq::testing
