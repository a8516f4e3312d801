#pragma once

#include "preview/CharsetConverters.h"

#include <string>
#include <string_view>

namespace cq {

// The encoding of a page whose declared charset is Shift_JIS, unknown to the system or unfit
// for the page.
inline constexpr std::string_view kFallbackEncoding = "CP932";

// Encodes UTF-8 text for a page that declares `charset`: Windows' Shift_JIS (CP932) for
// "Shift_JIS" and its usual aliases, UTF-8 for "UTF-8", otherwise the charset of that name when
// the system can encode to it and it writes ASCII as ASCII, otherwise CP932. A character the
// encoding cannot hold becomes a numeric character reference ("&#x1F600;"), so no typed
// character is lost; a byte that is not UTF-8 becomes "&#xFFFD;". CP932 is looked up in the
// table made once from the system's converter, UTF-8 is copied once checked, and any other
// encoding goes through the system's converter a run of characters at a time.
//
// A page whose own bytes are kept (a table put back into it) takes, in place of CP932 for a
// charset the system knows but cannot write ASCII as ASCII in (UTF-7), ASCII with every other
// character a reference: such a page is read as its bytes stand, and a browser that does not
// know the charset reads it so too.
class PageEncoder {
public:
    enum class Unfit { cp932, asciiWithReferences };

    explicit PageEncoder(std::string_view charset,
                         const CharsetConverters& converters = SystemConverters(),
                         Unfit unfit = Unfit::cp932);
    ~PageEncoder();
    PageEncoder(const PageEncoder&) = delete;
    PageEncoder& operator=(const PageEncoder&) = delete;

    // The system's name of the encoding in use.
    const std::string& Encoding() const { return encoding_; }

    // False when the system has no converter for the encoding in use, which can only be CP932;
    // nothing may be appended then.
    bool Available() const { return method_ != Method::none; }

    // Whether the encoding in use is UTF-8, which the encoder copies once checked.
    bool WritesUtf8() const { return method_ == Method::utf8; }

    void Append(std::string_view utf8, std::string& out);

private:
    enum class Method { none, utf8, cp932, converter };

    void AppendCp932(std::string_view utf8, std::string& out);
    void AppendConverted(std::string_view utf8, std::string& out);
    // Encodes a run of well-formed UTF-8 characters outside ASCII through the converter.
    void AppendNonAscii(std::string_view utf8, std::string& out);

    std::string encoding_;
    Method method_ = Method::none;
    const Cp932Table* cp932_ = nullptr;
    iconv_t cd_ = kNoConverter;
};

} // namespace cq
