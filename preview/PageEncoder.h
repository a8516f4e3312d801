#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace cq {

// Encodes UTF-8 text for a page that declares `charset`: Windows' Shift_JIS (CP932) for
// "Shift_JIS" and its usual aliases, otherwise the charset of that name when the system can
// encode to it and it writes ASCII as ASCII, otherwise CP932. A character the encoding cannot
// hold becomes a numeric character reference ("&#x1F600;"), so no typed character is lost;
// a byte that is not UTF-8 becomes "&#xFFFD;".
class PageEncoder {
public:
    explicit PageEncoder(std::string_view charset);
    ~PageEncoder();
    PageEncoder(const PageEncoder&) = delete;
    PageEncoder& operator=(const PageEncoder&) = delete;

    // The system's name of the encoding in use.
    const std::string& Encoding() const { return encoding_; }

    void Append(std::string_view utf8, std::string& out);

private:
    // Encodes a run of well-formed UTF-8 characters outside ASCII.
    void AppendNonAscii(std::string_view utf8, std::string& out);

    std::string encoding_;
    iconv_t cd_;
};

} // namespace cq
