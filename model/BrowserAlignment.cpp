#include "model/BrowserAlignment.h"

namespace cq {

namespace {

constexpr std::uint8_t kLeft = 1;
constexpr std::uint8_t kCenter = 2;
constexpr std::uint8_t kMiddle = 2;

// The first of the codes that writes an alignment attribute (1 to 4), else `fallback`.
std::uint8_t FirstGiven(std::uint8_t own, std::uint8_t inherited, std::uint8_t fallback) {
    const auto given = [](std::uint8_t code) { return code >= 1 && code <= 4; };
    return given(own) ? own : given(inherited) ? inherited : fallback;
}

} // namespace

AlignPair BrowserAlignment(const TableDocument& doc, int c, int r) {
    const CellRecord& a = doc.grid.Record(c, r);
    const AlignPair row = UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]);
    return AlignPair{FirstGiven(a.align, row.h, a.header ? kCenter : kLeft),
                     FirstGiven(a.valign, row.v, kMiddle)};
}

} // namespace cq
