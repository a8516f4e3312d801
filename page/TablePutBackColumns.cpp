#include "page/TablePutBackParts.h"

#include "model/Alignment.h"

namespace cq {

namespace {

// The alignment edited where it changed.
template <typename SetAlignment>
void EditAlignment(AlignPair align, AlignPair was, SetAlignment set) {
    if (align.h != was.h) {
        set(false, align.h);
    }
    if (align.v != was.v) {
        set(true, align.v);
    }
}

} // namespace

// The elements that describe the columns, the col elements of the page's one column group or
// its column groups: a run of columns standing for columns of one element in their order, as
// read, is that element's bytes when it is all of it, else its start tag with the run's span; a
// column whose alignment changed has an element of its own, its element's with that alignment
// edited; an element written in several pieces keeps its id on the first of them alone, so that
// the page's ids stay unique; a new one is a bare element in its neighbour's manner, the element of
// the column before it.
void TablePutBack::WriteColumns(std::string& out) {
    const bool groups = capture_.columnsAreGroups;
    const CapturedElement& group = capture_.columnGroups.front();
    if (!groups) {
        out += Range(group.lead, group.content);
    }
    std::vector<std::size_t> elementOf; // per column as read
    for (std::size_t e = 0; e < capture_.columns.size(); ++e) {
        elementOf.insert(elementOf.end(), capture_.columnSpans[e], e);
    }
    const auto alignOf = [](const std::vector<std::int32_t>& alignments, int c) {
        return UnpackAlignPair(alignments[static_cast<std::size_t>(c)]);
    };
    const auto setIn = [this](StartTag& tag) {
        return
            [this, &tag](bool vertical, std::uint8_t code) { SetAlignment(tag, vertical, code); };
    };
    std::vector<bool> written(capture_.columns.size(), false); // per element as read
    std::size_t neighbour = 0;
    const int cols = doc_.DataColCount();
    for (int c = 1; c <= cols;) {
        const int source = columnSource_[static_cast<std::size_t>(c)];
        const AlignPair align = alignOf(doc_.columnAlignments, c);
        if (source < 0) {
            const CapturedElement& like = capture_.columns[neighbour];
            const std::string_view tagBytes = Tag(like);
            const bool upper = StartTag(tagBytes).Upper();
            std::string bare = NewElementTag(groups ? "colgroup" : "col", upper);
            bare += tagBytes.ends_with("/>") ? " />" : ">";
            StartTag tag(bare);
            EditAlignment(align, AlignPair{}, setIn(tag));
            out += Lead(like);
            out += tag.Bytes();
            if (like.end > like.contentEnd) {
                out += upper ? "</COLGROUP>" : "</colgroup>";
            }
            ++c;
            continue;
        }
        neighbour = elementOf[static_cast<std::size_t>(source)];
        const CapturedElement& element = capture_.columns[neighbour];
        const AlignPair was = alignOf(read_.columnAlignments, source + 1);
        int length = 1;
        while (align == was && c + length <= cols &&
               columnSource_[static_cast<std::size_t>(c + length)] == source + length &&
               elementOf[static_cast<std::size_t>(source + length)] == neighbour &&
               alignOf(doc_.columnAlignments, c + length) ==
                   alignOf(read_.columnAlignments, source + length + 1)) {
            ++length;
        }
        c += length;
        if (align == was && static_cast<std::uint32_t>(length) == capture_.columnSpans[neighbour]) {
            out += Whole(element);
            continue;
        }
        StartTag tag(Tag(element));
        if (written[neighbour]) {
            tag.Set("id", std::nullopt);
        }
        written[neighbour] = true;
        if (static_cast<std::uint32_t>(length) != capture_.columnSpans[neighbour]) {
            const std::string span = std::to_string(length);
            tag.Set("span", length > 1 ? std::optional<std::string_view>(span) : std::nullopt);
        }
        EditAlignment(align, was, setIn(tag));
        out += Lead(element);
        out += tag.Bytes();
        out += Range(element.content, element.end);
    }
    if (!groups) {
        out += Range(capture_.columns.back().end, group.end);
    }
}

// A column group of its own, one col element a column, where the page has none: before the
// table's first row group, in its manner, with the lead of its first row.
void TablePutBack::WriteNewColumns(std::string& out) {
    const CapturedElement& first = capture_.groups.front().element;
    out += first.begin > first.lead ? Lead(first) : Lead(capture_.rows.front().element);
    out += NewElementTag("colgroup", upper_) + ">";
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const std::string bare = NewElementTag("col", upper_) + ">";
        StartTag tag(bare);
        EditAlignment(UnpackAlignPair(doc_.columnAlignments[static_cast<std::size_t>(c)]),
                      AlignPair{},
                      [&](bool vertical, std::uint8_t code) { SetAlignment(tag, vertical, code); });
        out += tag.Bytes();
    }
    out += upper_ ? "</COLGROUP>" : "</colgroup>";
}

} // namespace cq
