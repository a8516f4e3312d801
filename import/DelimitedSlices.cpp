/*
 * Turns the bytes of a separated text into tables, reading the text twice. The measuring pass
 * finds the widest record, the record count and the first fault; the slicing pass then walks the
 * text again with its own reader and fills one grid per call. Measuring has to come first, because
 * slicing needs the column count and checks neither quotes nor UTF-8 itself. Both passes need the
 * same separator and charset to agree on the fields.
 */
#include "import/DelimitedSlices.h"

#include "import/CellText.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace cq {

namespace {

// The line breaks (CR LF, CR or LF) in text[from, to).
std::uint64_t CountLineBreaks(std::string_view text, std::size_t from, std::size_t to) {
    std::uint64_t breaks = 0;
    for (std::size_t i = from; i < to; ++i) {
        const char ch = text[i];
        // A CR before an LF is left for the LF to count, and the look ahead goes beyond `to`. So a
        // CR LF split between two ranges counts once: in "a\r\nb" the range 0 to 2 gives 0 and the
        // range 2 to 4 gives 1.
        if (ch == '\n' || (ch == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

} // namespace

DelimitedCharset CharsetOfDelimitedText(std::string_view start) {
    const std::size_t valid = ValidUtf8PrefixLength(start);
    const std::size_t rest = start.size() - valid;
    // One to three bytes left over may be the start of a longer character; 0xC2 is the lowest byte
    // that can lead one. A text cut after 0xC3 stays UTF-8, while one that stops at 0x83 is CP932.
    const bool cutAtTheEnd =
        rest > 0 && rest < 4 && static_cast<unsigned char>(start[valid]) >= 0xC2;
    return valid == start.size() || cutAtTheEnd ? DelimitedCharset::utf8 : DelimitedCharset::cp932;
}

DelimitedShape MeasureDelimitedText(std::string_view text, char separator, DelimitedCharset charset,
                                    const std::function<void(std::size_t)>& progress) {
    constexpr std::size_t kProgressBytes = 1u << 20;
    std::size_t told = 0;
    DelimitedShape shape;
    DelimitedFields fields(text, separator);
    std::size_t recordFields = 0;
    std::uint64_t line = 1;
    std::size_t counted = 0; // the line breaks before this byte are in `line`
    for (;;) {
        const std::size_t start = fields.Position();
        const std::optional<DelimitedFields::Field> field = fields.Next();
        if (!field) {
            break;
        }
        // A field counts as unclosed when its view still begins at the opening quote instead of
        // after it.
        const bool unclosed =
            start < text.size() && text[start] == '"' && field->text.data() == text.data() + start;
        if (unclosed || (charset == DelimitedCharset::utf8 && !IsValidUtf8(field->text))) {
            // Counts on from the last finished record to the field's start, so the fault names the
            // line where the field begins, not where it ends.
            line += CountLineBreaks(text, counted, start);
            shape.fault = DelimitedFault{
                unclosed ? DelimitedFaultKind::unclosedQuote : DelimitedFaultKind::notUtf8, line};
            return shape;
        }
        ++recordFields;
        if (field->endsRecord) {
            ++shape.rows;
            shape.columns = std::max(shape.columns, recordFields);
            recordFields = 0;
            const std::size_t end = fields.Position();
            line += CountLineBreaks(text, counted, end);
            counted = end;
            // Checked at record ends only, so a long record delays the call, and the last stretch
            // under 1 MiB goes unreported.
            if (progress && end - told >= kProgressBytes) {
                progress(end);
                told = end;
            }
        }
    }
    return shape;
}

DelimitedSlices::DelimitedSlices(std::string_view text, char separator, DelimitedCharset charset,
                                 std::size_t columns, bool lowerCaseTags)
    : fields_(text, separator), charset_(charset), columns_(static_cast<int>(columns)),
      lowerCaseTags_(lowerCaseTags) {}

// Collects the fields first and builds the grid afterwards, since the grid's size and text room
// are known only then.
bool DelimitedSlices::Next(TableDocument& slice, int rows) {
    PlainTextCells cellTexts(lowerCaseTags_);
    decoded_.clear();
    // Each field's text in decoded_, and the row and column it goes to.
    struct Placed {
        // An offset, not a view, because decoded_ may move its bytes as it grows.
        std::size_t offset;
        std::size_t size;
        int col;
        int row;
    };
    std::vector<Placed> placed;
    int row = 0;
    int col = 1;
    std::string field8;
    while (row < rows) {
        const std::optional<DelimitedFields::Field> field = fields_.Next();
        if (!field) {
            break;
        }
        std::string_view text = field->text;
        if (charset_ == DelimitedCharset::cp932) {
            // Kept outside the inner scope because Convert may return a view of this very text.
            field8 = Cp932ToUtf8(text);
            text = field8;
        }
        const std::string_view cell = cellTexts.Convert(text);
        placed.push_back({decoded_.size(), cell.size(), col, row + 1});
        // Copied at once: the next Convert may overwrite the view.
        decoded_ += cell;
        ++col;
        if (field->endsRecord) {
            ++row;
            col = 1;
        }
    }
    if (row == 0) {
        return false;
    }
    TableGrid& grid = slice.grid;
    // Rows and columns count from 1, so 3 columns and 2 records need a grid of 4 by 3.
    grid.Reset(columns_ + 1, row + 1);
    InitTableModel(slice);
    grid.ReserveTextRoom(TableGrid::TextRoom(placed.size(), decoded_.size()));
    for (const Placed& p : placed) {
        grid.SetText(p.col, p.row, std::string_view(decoded_).substr(p.offset, p.size));
    }
    return true;
}

} // namespace cq
