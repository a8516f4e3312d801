/*
 * Clamps stored header and footer row counts, negatives to 0; the footer's limit depends on the
 * header count already clamped.
 */
#include "model/TableAttributes.h"

#include <algorithm>

namespace cq {

HeadFootCounts CountsAtShow(int dataRows, HeadFootCounts stored) {
    HeadFootCounts counts;
    counts.header = std::clamp(stored.header, 0, CountMaximumAtShow(dataRows, 0));
    counts.footer = std::clamp(stored.footer, 0, CountMaximumAtShow(dataRows, counts.header));
    return counts;
}

} // namespace cq
