#include "page/TablePutBackParts.h"

#include "model/Alignment.h"

namespace cq {

// The col elements of the page's one column group, one a column: each column's own as read (its
// alignment edited when it changed), a new one in its neighbour's manner.
void TablePutBack::WriteColumns(std::string& out) {
    const CapturedElement& group = capture_.columnGroups.front();
    out += Range(group.lead, group.content);
    const CapturedElement* neighbour = &capture_.columns.front();
    std::vector<bool> used(capture_.columns.size(), false);
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const int source = columnSource_[static_cast<std::size_t>(c)];
        const std::int32_t pair = doc_.columnAlignments[static_cast<std::size_t>(c)];
        const AlignPair align = UnpackAlignPair(pair);
        if (source >= 0 && !used[static_cast<std::size_t>(source)]) {
            used[static_cast<std::size_t>(source)] = true;
            const CapturedElement& col = capture_.columns[static_cast<std::size_t>(source)];
            neighbour = &col;
            const AlignPair was =
                UnpackAlignPair(read_.columnAlignments[static_cast<std::size_t>(source + 1)]);
            if (align == was) {
                out += Whole(col);
                continue;
            }
            out += Lead(col);
            StartTag tag(Range(col.begin, col.end));
            if (align.h != was.h) {
                SetAlignment(tag, false, align.h);
            }
            if (align.v != was.v) {
                SetAlignment(tag, true, align.v);
            }
            out += tag.Bytes();
            continue;
        }
        out += Lead(*neighbour);
        const std::string_view like = Range(neighbour->begin, neighbour->end);
        std::string bare = NewElementTag("col", StartTag(like).Upper());
        bare += like.ends_with("/>") ? " />" : ">";
        StartTag tag(bare);
        SetAlignment(tag, false, align.h);
        SetAlignment(tag, true, align.v);
        out += tag.Bytes();
    }
    out += Range(capture_.columns.back().end, group.end);
}

} // namespace cq
