#pragma once

#include "model/GridRect.h"
#include "model/TableEditor.h"
#include "model/TableListener.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// What keeps a cell text from being well-formed markup, which a browser's parser would read as
// something other than it says: a "<" that begins no tag or comment, a "&" that begins no
// character reference, an element the HTML vocabulary does not have (a custom element's name, with
// a hyphen, it has), an element left open (or
// closed across another), an end tag without its start tag, a comment left open.
enum class MarkupFaultKind : std::uint8_t {
    strayLessThan,
    strayAmpersand,
    unknownElement,
    unclosedElement,
    endTagWithoutStart,
    unclosedComment,
};

struct MarkupFault {
    MarkupFaultKind kind;
    std::string element; // the element's name, in small letters, for the element faults
    std::size_t offset;  // where in the text the fault shows
    friend bool operator==(const MarkupFault&, const MarkupFault&) = default;
};

// The first fault of a cell text; nothing for well-formed markup, plain text included. Character
// references are checked by their form (`&name;`, `&#digits;`, `&#xhex;`), not against the list
// of names. One pass over the text, without building a tree.
std::optional<MarkupFault> CheckCellMarkup(std::string_view text);

// A cell whose text is not well-formed markup, and its first fault.
struct CellMarkupFault {
    int col;
    int row;
    MarkupFault fault;
};

// Which written cells (every data cell but those a merged block covers) hold text that is not
// well-formed markup, kept as the table changes: the cells a change names are checked again, and
// the whole table after a change of shape or a new table. It listens to the editor it is given.
class CellMarkupFaults final : public TableListener {
public:
    explicit CellMarkupFaults(TableEditor& editor);
    ~CellMarkupFaults() override;
    CellMarkupFaults(const CellMarkupFaults&) = delete;
    CellMarkupFaults& operator=(const CellMarkupFaults&) = delete;

    bool Faulty(int col, int row) const;
    std::size_t Count() const { return count_; }
    // The first faulty cell row by row inside `cells` (grid indexes), with its fault.
    std::optional<CellMarkupFault> FirstIn(const GridRect& cells) const;
    // The same over the whole table.
    std::optional<CellMarkupFault> First() const;

    void RowsInserted(int first, int last) override;
    void RowsRemoved(int first, int last) override;
    void ColumnsInserted(int first, int last) override;
    void ColumnsRemoved(int first, int last) override;
    void RowMoved(int from, int to) override;
    void ColumnMoved(int from, int to) override;
    void CellsChanged(const GridRect& cells) override;
    void Reset() override;

private:
    void CheckAll();
    void Check(const GridRect& cells);

    TableEditor& editor_;
    int cols_ = 0;                     // the grid's column count when last checked
    std::vector<std::uint8_t> faulty_; // one per grid cell, row by row
    std::size_t count_ = 0;
};

} // namespace cq
