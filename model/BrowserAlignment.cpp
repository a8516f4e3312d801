/*
 * Works out which alignment codes take effect on a cell from its own, its row's and its column's.
 * BrowserAlignment first folds the column's code into the cell's own, if asked to, and then falls
 * back to the row and to a default.
 */
#include "model/BrowserAlignment.h"

namespace cq {

namespace {

constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kLeft = 1;
constexpr std::uint8_t kCenter = 2;
constexpr std::uint8_t kMiddle = 2;

// Whether a code writes an alignment attribute.
constexpr bool Given(std::uint8_t code) {
    return code >= 1 && code <= 4;
}

// The first of the codes that writes an alignment attribute (1 to 4), else `fallback`.
std::uint8_t FirstGiven(std::uint8_t own, std::uint8_t inherited, std::uint8_t fallback) {
    return Given(own) ? own : Given(inherited) ? inherited : fallback;
}

} // namespace

AlignPair CellAlignmentWithColumn(AlignPair own, AlignPair row, AlignPair column) {
    // With a row code of 1, a column code of 3 is written on the cell, while a column code of 1
    // gives none, as the row already supplies it.
    const std::uint8_t h = Given(own.h)                           ? own.h
                           : Given(column.h) && column.h != row.h ? column.h
                                                                  : kNone;
    const std::uint8_t v = Given(own.v)                       ? own.v
                           : Given(column.v) && !Given(row.v) ? column.v
                                                              : kNone;
    return {h, v};
}

AlignPair BrowserAlignment(const TableDocument& doc, int c, int r, bool columnsApply) {
    const CellRecord& a = doc.grid.Record(c, r);
    const AlignPair row = UnpackAlignPair(doc.rowAlignments[static_cast<std::size_t>(r)]);
    AlignPair own{a.align, a.valign};
    if (columnsApply) {
        own = CellAlignmentWithColumn(
            own, row, UnpackAlignPair(doc.columnAlignments[static_cast<std::size_t>(c)]));
    }
    // A column code folded into `own` above now wins over the row's.
    return AlignPair{FirstGiven(own.h, row.h, a.header ? kCenter : kLeft),
                     FirstGiven(own.v, row.v, kMiddle)};
}

} // namespace cq
