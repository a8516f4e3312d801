#include "preview/CharsetConverters.h"

#include "text/TextCodec.h"

#include <cerrno>
#include <cstring>

namespace cq {

namespace {

bool IsSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

} // namespace

std::unique_ptr<const Cp932Table> Cp932Table::Build(iconv_t cd) {
    // Every character of the plane outside ASCII, each followed by a line feed. CP932 writes a
    // line feed as itself and never as part of a character's bytes, and the converter drops
    // the characters it cannot write, so what lies between two line feeds is one character's
    // bytes, or nothing. A character takes no more bytes in CP932 than in UTF-8.
    std::string text;
    text.reserve(4 * kPlaneEnd);
    for (char32_t cp = 0x80; cp < kPlaneEnd; ++cp) {
        if (!IsSurrogate(cp)) {
            AppendUtf8(cp, text);
            text.push_back('\n');
        }
    }
    std::string encoded(text.size(), '\0');
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* out = encoded.data();
    std::size_t outLeft = encoded.size();
    // The converter reports each skip as an error, at the end or on the way; it is called again
    // while it moves on.
    while (inLeft > 0) {
        const std::size_t before = inLeft;
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno != EILSEQ || inLeft == before) {
            return nullptr;
        }
    }
    encoded.resize(encoded.size() - outLeft);

    auto table = std::make_unique<Cp932Table>();
    std::string_view bytes = encoded;
    for (char32_t cp = 0x80; cp < kPlaneEnd; ++cp) {
        if (IsSurrogate(cp)) {
            continue;
        }
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos || end > 2) {
            return nullptr;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
        table->codes_[cp] = static_cast<std::uint16_t>(end == 2   ? byte(0) << 8 | byte(1)
                                                       : end == 1 ? byte(0)
                                                                  : 0);
        if (cp >= 0x800 && end == 2 && byte(0) >= 0x80) {
            table->twoByteCodesInOrder_[cp] = static_cast<std::uint16_t>(byte(0) | byte(1) << 8);
        }
        bytes.remove_prefix(end + 1);
    }
    if (!bytes.empty()) {
        return nullptr;
    }
    return table;
}

iconv_t CharsetConverters::OpenFromUtf8(const std::string& toCode) const {
    return iconv_open(toCode.c_str(), "UTF-8");
}

const Cp932Table* CharsetConverters::Cp932() const {
    std::call_once(cp932Built_, [this] {
        const iconv_t cd = OpenFromUtf8("CP932//IGNORE");
        if (cd != kNoConverter) {
            cp932_ = Cp932Table::Build(cd);
            iconv_close(cd);
        }
    });
    return cp932_.get();
}

const CharsetConverters& SystemConverters() {
    static const CharsetConverters converters;
    return converters;
}

} // namespace cq
