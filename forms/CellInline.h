#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// A cell's markup as a reader of the page sees it, in the terms that every other markup language
// has: runs of plain text, each bold, italic or neither, and line breaks between them. Character
// references are resolved, blanks (line breaks of the source included) collapse into one and none
// stands at a line's start or end, `b`/`strong` are bold, `i`/`em` italic and `<br>` a line
// break. Any other tag, or one of those with attributes, has no counterpart and is kept as the
// text it is, which `Read` reports. Kept from one cell to the next, so that reading many cells
// allocates only while the texts grow.
class CellInline {
public:
    struct Run {
        std::string_view text; // never empty; valid until the next Read
        bool bold = false;
        bool italic = false;
        int breaksBefore = 0; // the line breaks between this run and the one before
    };

    // Reads `cell`; false when it held markup that is kept as text.
    bool Read(std::string_view cell);

    std::size_t RunCount() const { return runs_.size(); }
    Run At(std::size_t i) const;
    // The cell's text without its styles, a line break as "\n".
    std::string PlainText() const;

private:
    struct Slot {
        std::size_t offset;
        std::size_t size;
        bool bold;
        bool italic;
        int breaksBefore;
    };
    void Append(std::string_view text, bool bold, bool italic);
    // The blank or line breaks waiting for the next text, which goes in with these styles.
    void Flush(bool bold, bool italic);

    std::string text_;
    std::vector<Slot> runs_;
    bool blankPending_ = false;
    int breaksPending_ = 0;
};

} // namespace cq
