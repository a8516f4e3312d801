/*
 * Writes and reads the byte form of a request to the table reader: the magic, one byte for the
 * kind, the settings and base document, then what the kind needs. A file request ends with the
 * name and the table index, a clipboard request with its HTML and text. The form carries no field
 * names, so the writers here and ReadRequest must keep the same fields in the same order.
 */
#include "import/ReaderRequest.h"

#include "import/TableTransfer.h"

namespace cq {

namespace {

constexpr std::string_view kRequestMagic = "CQRQ";

// Only these fields of the base document travel; the rest of the base that ReadRequest returns
// holds its defaults.
void WriteBase(TransferWriter& out, const CellReading& reading, const TableDocument& base) {
    out.Byte(reading.lowerCaseTags ? 1 : 0);
    out.Byte(reading.withoutProducerNoise ? 1 : 0);
    out.Byte(reading.asPlainText ? 1 : 0);
    out.Text(base.coveredCellText);
    out.Byte(base.oneLineRows ? 1 : 0);
    out.Number(static_cast<std::uint32_t>(base.border));
    out.Text(base.width);
    out.Byte(base.frame);
    out.Byte(base.rules);
}

std::string RequestStart(RequestKind kind) {
    std::string request(kRequestMagic);
    request.push_back(static_cast<char>(kind));
    return request;
}

} // namespace

std::string FileRequest(const std::filesystem::path& name, const CellReading& reading,
                        const TableDocument& base, std::size_t tableIndex) {
    std::string request = RequestStart(RequestKind::file);
    TransferWriter out(request);
    WriteBase(out, reading, base);
    out.Text(name.string());
    out.Number(tableIndex);
    return request;
}

std::string ClipboardRequest(std::string_view html, std::string_view text,
                             const CellReading& reading, const TableDocument& base) {
    std::string request = ClipboardRequestStart(reading, base);
    AddClipboardTexts(request, html, text);
    return request;
}

// Not yet a whole request: AddClipboardTexts must follow, exactly once, since ReadRequest expects
// two texts and then the end.
std::string ClipboardRequestStart(const CellReading& reading, const TableDocument& base) {
    std::string request = RequestStart(RequestKind::clipboard);
    TransferWriter out(request);
    WriteBase(out, reading, base);
    return request;
}

void AddClipboardTexts(std::string& request, std::string_view html, std::string_view text) {
    TransferWriter out(request);
    out.Text(html);
    out.Text(text);
}

std::optional<RequestKind> KindOfRequest(std::string_view request) {
    // The magic alone is no request: its four bytes need a fifth for the kind.
    if (!request.starts_with(kRequestMagic) || request.size() <= kRequestMagic.size()) {
        return std::nullopt;
    }
    // The byte is not compared with the known kinds here, so a caller must expect a value that is
    // neither, as ReadRequest does.
    return static_cast<RequestKind>(request[kRequestMagic.size()]);
}

std::optional<ReaderRequest> ReadRequest(std::string_view request) {
    const std::optional<RequestKind> kindOf = KindOfRequest(request);
    if (!kindOf) {
        return std::nullopt;
    }
    const RequestKind kind = *kindOf;
    TransferReader in(request.substr(kRequestMagic.size() + 1));
    const std::optional<std::uint8_t> lowerCaseTags = in.Byte(1);
    const std::optional<std::uint8_t> withoutNoise = in.Byte(1);
    const std::optional<std::uint8_t> asPlainText = in.Byte(1);
    const std::optional<std::string_view> covered = in.Text();
    const std::optional<std::uint8_t> oneLine = in.Byte(1);
    // The bound is the largest signed 32-bit value, so the cast to int32_t below keeps the number.
    const std::optional<std::uint64_t> border = in.Number(0x7FFFFFFF);
    const std::optional<std::string_view> width = in.Text();
    const std::optional<std::uint8_t> frame = in.Byte(0xFF);
    const std::optional<std::uint8_t> rules = in.Byte(0xFF);
    const std::optional<std::string_view> first = in.Text();
    // Each kind lacks one of the last two fields. The lacking one gets a default, an empty text or
    // index 0, so that an empty optional means a failed read.
    const std::optional<std::string_view> second =
        kind == RequestKind::clipboard ? in.Text() : std::optional<std::string_view>("");
    const std::optional<std::uint64_t> tableIndex =
        kind == RequestKind::file ? in.Number(~std::uint64_t{0}) : std::optional<std::uint64_t>(0);
    // The fields not named here are dereferenced below on the strength of AtEnd, which must
    // therefore be false after a failed read. A kind that is neither has taken both defaults and
    // is refused here.
    if (!in.AtEnd() || !second || !tableIndex ||
        (kind != RequestKind::file && kind != RequestKind::clipboard)) {
        return std::nullopt;
    }
    // Filled field by field: GCC 12 takes a designated initialiser's default-made document
    // for one whose strings may be uninitialised.
    ReaderRequest read;
    read.kind = kind;
    read.reading = {.withoutProducerNoise = *withoutNoise != 0,
                    .asPlainText = *asPlainText != 0,
                    .lowerCaseTags = *lowerCaseTags != 0};
    // Views, not copies: the request's bytes must stay in place while the result is used.
    read.first = *first;
    read.second = *second;
    read.tableIndex = static_cast<std::size_t>(*tableIndex);
    read.base.coveredCellText = *covered;
    read.base.oneLineRows = *oneLine != 0;
    read.base.border = static_cast<std::int32_t>(*border);
    read.base.width = *width;
    read.base.frame = *frame;
    read.base.rules = *rules;
    return read;
}

} // namespace cq
