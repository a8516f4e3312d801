/*
 * Finds the first place where a cell text is not well-formed markup, and keeps one flag per grid
 * cell telling which cells hold such text. The checker jumps from one "<" or "&" to the next with
 * a stack of the elements still open; what remains on the stack at the end is a fault too. The
 * table-wide part listens to the editor: changed cells are checked again through Check, changes of
 * shape or order through CheckAll. Only flags and their count are stored, so a query for a fault
 * scans the flagged cell's text once more.
 */
#include "import/CellMarkupCheck.h"

#include <gumbo.h>

#include <algorithm>
#include <array>

namespace cq {

namespace {

bool IsLetter(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsHexDigit(char ch) {
    return IsDigit(ch) || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

bool IsSpace(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

char Lower(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

// Elements without content, which have no end tag.
bool IsVoid(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_COL:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_WBR:
        return true;
    default:
        return false;
    }
}

// Elements whose content is text up to their end tag.
bool IsRawText(GumboTag tag) {
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_TEXTAREA ||
           tag == GUMBO_TAG_TITLE || tag == GUMBO_TAG_XMP;
}

// The length of the character reference at the start of `text` (just after its "&"), 0 when
// it is none.
std::size_t ReferenceLength(std::string_view text) {
    std::size_t at = 0;
    if (!text.empty() && text[0] == '#') {
        at = 1;
        const bool hex = at < text.size() && (text[at] == 'x' || text[at] == 'X');
        at += hex ? 1 : 0;
        const std::size_t digits = at;
        while (at < text.size() && (hex ? IsHexDigit(text[at]) : IsDigit(text[at]))) {
            ++at;
        }
        // "#;" and "#x;" have the form but no digits, so they are no references.
        if (at == digits) {
            return 0;
        }
    } else {
        if (text.empty() || !IsLetter(text[0])) {
            return 0;
        }
        while (at < text.size() && (IsLetter(text[at]) || IsDigit(text[at]))) {
            ++at;
        }
    }
    // The closing semicolon is required and counted: "amp;" gives 4, while "amp" and "amp x" give
    // 0.
    return at < text.size() && text[at] == ';' ? at + 1 : 0;
}

struct OpenElement {
    std::string name;
    // Position of the "<" of the start tag, reported when the element is never closed.
    std::size_t offset;
};

// Holds a view, so the text must outlive the checker. Between steps at_ is the next unread
// character, and open_ lists the open elements with the innermost last. Each step either returns a
// fault or moves at_ forward, which is what ends the loop in Run.
class Checker {
public:
    explicit Checker(std::string_view text) : text_(text) {}

    std::optional<MarkupFault> Run() {
        while (at_ < text_.size()) {
            const std::size_t next = text_.find_first_of("<&", at_);
            if (next == std::string_view::npos) {
                break;
            }
            at_ = next;
            if (std::optional<MarkupFault> fault = text_[at_] == '&' ? Reference() : Tag()) {
                return fault;
            }
        }
        // The innermost open element is named: "<b><i>x" reports i at offset 3, not b.
        if (!open_.empty()) {
            return MarkupFault{MarkupFaultKind::unclosedElement, open_.back().name,
                               open_.back().offset};
        }
        return std::nullopt;
    }

private:
    std::optional<MarkupFault> Reference() {
        const std::size_t length = ReferenceLength(text_.substr(at_ + 1));
        if (length == 0) {
            return MarkupFault{MarkupFaultKind::strayAmpersand, {}, at_};
        }
        // One for the "&" itself: for "&amp;" the length is 4 and at_ moves by 5.
        at_ += 1 + length;
        return std::nullopt;
    }

    std::optional<MarkupFault> Tag() {
        const std::size_t start = at_;
        const std::string_view rest = text_.substr(at_ + 1);
        if (rest.starts_with("!--")) {
            // The search starts behind the opening "<!--", so its own dashes cannot serve as the
            // end of the comment.
            const std::size_t end = text_.find("-->", at_ + 4);
            if (end == std::string_view::npos) {
                return MarkupFault{MarkupFaultKind::unclosedComment, {}, start};
            }
            at_ = end + 3;
            return std::nullopt;
        }
        const bool endTag = !rest.empty() && rest[0] == '/';
        std::size_t nameAt = at_ + (endTag ? 2 : 1);
        // A letter must follow directly, so "a < b", "</>" and "<!x>" all end here.
        if (nameAt >= text_.size() || !IsLetter(text_[nameAt])) {
            return MarkupFault{MarkupFaultKind::strayLessThan, {}, start};
        }
        std::string name;
        while (nameAt < text_.size() && !IsSpace(text_[nameAt]) && text_[nameAt] != '/' &&
               text_[nameAt] != '>') {
            name += Lower(text_[nameAt++]);
        }
        // A quotation mark left open in an attribute hides every later ">", so such a tag has no
        // end and is reported at its "<".
        const std::size_t close = TagEnd(nameAt);
        if (close == std::string_view::npos) {
            return MarkupFault{MarkupFaultKind::strayLessThan, {}, start};
        }
        at_ = close + 1;
        const GumboTag tag = gumbo_tagn_enum(name.data(), static_cast<unsigned>(name.size()));
        // A name with a hyphen is a custom element's, which HTML lets a page define.
        if (tag == GUMBO_TAG_UNKNOWN && name.find('-') == std::string::npos) {
            return MarkupFault{MarkupFaultKind::unknownElement, std::move(name), start};
        }
        // End tags are handled before the void test. Void elements are never pushed on the stack,
        // so "</br>" is reported as an end tag without a start.
        if (endTag) {
            return EndTag(name, start);
        }
        if (IsVoid(tag)) {
            return std::nullopt;
        }
        if (IsRawText(tag)) {
            return SkipRawText(name, start);
        }
        // A slash before the ">" makes no difference: "<div/>" opens a div that still needs its
        // end tag.
        open_.push_back({std::move(name), start});
        return std::nullopt;
    }

    // The ">" that ends the tag whose attributes begin at `from`, quoted values passed over.
    std::size_t TagEnd(std::size_t from) const {
        // Holds the quotation mark that opened the current value, 0 outside values. In <a
        // title="a>b"> the ">" at offset 11 is passed over and 14 is returned.
        char quote = 0;
        for (std::size_t i = from; i < text_.size(); ++i) {
            const char ch = text_[i];
            if (quote != 0) {
                quote = ch == quote ? 0 : quote;
            } else if (ch == '"' || ch == '\'') {
                quote = ch;
            } else if (ch == '>') {
                return i;
            }
        }
        return std::string_view::npos;
    }

    std::optional<MarkupFault> EndTag(const std::string& name, std::size_t start) {
        if (open_.empty() || open_.back().name != name) {
            // Tells the two faults apart. In "<b><i></b>" the b is open below i, so i is the one
            // left open; a lone "</b>" finds no b at all and is itself the fault.
            const bool openBelow = std::any_of(
                open_.begin(), open_.end(), [&](const OpenElement& e) { return e.name == name; });
            if (openBelow) {
                return MarkupFault{MarkupFaultKind::unclosedElement, open_.back().name,
                                   open_.back().offset};
            }
            return MarkupFault{MarkupFaultKind::endTagWithoutStart, name, start};
        }
        open_.pop_back();
        return std::nullopt;
    }

    // Passes over the text of a raw text element up to its end tag, in any letter case.
    std::optional<MarkupFault> SkipRawText(const std::string& name, std::size_t start) {
        for (std::size_t at = text_.find("</", at_); at != std::string_view::npos;
             at = text_.find("</", at + 2)) {
            const std::string_view candidate = text_.substr(at + 2, name.size());
            // Near the end of the text the candidate can be shorter than the name, so sizes are
            // compared first. The name is already in small letters; only the candidate needs
            // lowering.
            const bool same = candidate.size() == name.size() &&
                              std::equal(candidate.begin(), candidate.end(), name.begin(),
                                         [](char a, char b) { return Lower(a) == b; });
            const std::size_t close = same ? TagEnd(at + 2 + name.size()) : std::string_view::npos;
            if (close != std::string_view::npos) {
                at_ = close + 1;
                return std::nullopt;
            }
        }
        return MarkupFault{MarkupFaultKind::unclosedElement, name, start};
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<OpenElement> open_;
};

} // namespace

std::optional<MarkupFault> CheckCellMarkup(std::string_view text) {
    // Run stops only at these two characters, so a text without them cannot have a fault.
    if (text.find_first_of("<&") == std::string_view::npos) {
        return std::nullopt;
    }
    return Checker(text).Run();
}

CellMarkupFaults::CellMarkupFaults(TableEditor& editor) : editor_(editor) {
    // From here on changes are reported; CheckAll then covers what the table already holds. The
    // editor must outlive this object, whose destructor takes the listener off again.
    editor_.AddListener(*this);
    CheckAll();
}

CellMarkupFaults::~CellMarkupFaults() {
    editor_.RemoveListener(*this);
}

bool CellMarkupFaults::Faulty(int col, int row) const {
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                              static_cast<std::size_t>(col);
    // Negative indexes make the unsigned index wrap, but the sign tests come first, before it is
    // used. The column needs its own upper bound, as column cols_ would otherwise read the first
    // cell of the next row; the row is bounded by the size of faulty_.
    return col >= 0 && col < cols_ && row >= 0 && index < faulty_.size() && faulty_[index] != 0;
}

std::optional<CellMarkupFault> CellMarkupFaults::FirstIn(const GridRect& cells) const {
    if (count_ == 0) {
        return std::nullopt;
    }
    const TableGrid& grid = editor_.Document().grid;
    for (int r = cells.top; r <= cells.bottom; ++r) {
        for (int c = cells.left; c <= cells.right; ++c) {
            if (Faulty(c, r)) {
                if (std::optional<MarkupFault> fault = CheckCellMarkup(grid.Text(c, r))) {
                    return CellMarkupFault{c, r, std::move(*fault)};
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<CellMarkupFault> CellMarkupFaults::First() const {
    const TableGrid& grid = editor_.Document().grid;
    // Edges are inclusive, and row 0 and column 0 are left out, as in CheckAll.
    return FirstIn(GridRect{1, 1, grid.ColCount() - 1, grid.RowCount() - 1});
}

void CellMarkupFaults::RowsInserted(int, int) {
    // Flags are stored by position, so inserted or removed rows and columns would leave them
    // beside the wrong cells.
    CheckAll();
}

void CellMarkupFaults::RowsRemoved(int, int) {
    CheckAll();
}

void CellMarkupFaults::ColumnsInserted(int, int) {
    CheckAll();
}

void CellMarkupFaults::ColumnsRemoved(int, int) {
    CheckAll();
}

void CellMarkupFaults::RowMoved(int, int) {
    // A move keeps the grid's size, so the shape test in Check would not notice it; the flags have
    // to be rebuilt here.
    CheckAll();
}

void CellMarkupFaults::ColumnMoved(int, int) {
    CheckAll();
}

void CellMarkupFaults::CellsChanged(const GridRect& cells) {
    Check(cells);
}

void CellMarkupFaults::Reset() {
    CheckAll();
}

void CellMarkupFaults::CheckAll() {
    const TableGrid& grid = editor_.Document().grid;
    // The new shape is stored before Check is called. Its shape test then passes, so the two
    // functions do not call each other endlessly.
    cols_ = grid.ColCount();
    faulty_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(grid.RowCount()), 0);
    count_ = 0;
    Check(GridRect{1, 1, cols_ - 1, grid.RowCount() - 1});
}

void CellMarkupFaults::Check(const GridRect& cells) {
    const TableGrid& grid = editor_.Document().grid;
    // Flags laid out for another shape cannot be updated cell by cell, so everything is checked
    // again.
    if (grid.ColCount() != cols_ ||
        faulty_.size() !=
            static_cast<std::size_t>(cols_) * static_cast<std::size_t>(grid.RowCount())) {
        CheckAll();
        return;
    }
    for (int r = std::max(cells.top, 1); r <= std::min(cells.bottom, grid.RowCount() - 1); ++r) {
        for (int c = std::max(cells.left, 1); c <= std::min(cells.right, cols_ - 1); ++c) {
            std::uint8_t& flag =
                faulty_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) +
                        static_cast<std::size_t>(c)];
            // A covered cell counts as faultless whatever its text, so a cell that becomes covered
            // loses its flag.
            const bool faulty = grid.Record(c, r).merge != MergeRole::covered &&
                                CheckCellMarkup(grid.Text(c, r)).has_value();
            // Takes the old flag out and puts the new one in, so count_ stays the number of set
            // flags: from 3, a repaired cell gives 3 - 1 + 0 = 2, and one still faulty gives 3
            // again.
            count_ = count_ - flag + (faulty ? 1 : 0);
            flag = faulty ? 1 : 0;
        }
    }
}

} // namespace cq
