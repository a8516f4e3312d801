/*
 * Packs what a table import gave into one byte string and rebuilds it at the other end.
 * TableTransferBytes writes a fixed head, then the table with its cells if there is one, then the
 * page's data; TableFromTransfer reads the same parts in the same order through one
 * TransferReader. No field is tagged, so each writing function and its reading counterpart have to
 * change together. A failed read makes the reader fail for good, which lets the reading functions
 * take several values in a row and test them once before using them. Any mismatch discards the
 * whole answer, not just the part at fault.
 */
#include "import/TableTransfer.h"

#include "model/ModelInvariant.h"
#include "model/TableLimits.h"
#include "text/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace cq {

namespace {

constexpr std::string_view kMagic = "CQTT";
// TableFromTransfer accepts this value alone, so a change to the order, the meaning or the layout
// of anything written needs a new one.
constexpr std::uint8_t kVersion = 4;
// Signed 32-bit values are cast to unsigned before they are written, so this limit also keeps out
// negative ones: -1 goes as 4294967295, which is above 2147483647 and is refused.
constexpr std::uint64_t kMaxInt = std::numeric_limits<std::int32_t>::max();
// Has to name the refusal with the highest value: the status byte of an answer may be at most one
// more than this, and a greater one makes the whole answer invalid.
constexpr std::uint8_t kLastRefusal = static_cast<std::uint8_t>(ImportRefusal::utf32beWithoutMark);

// The cells go as three blocks, row by row: every record as the grid holds it (a plain
// cell's span, which means nothing, as 0 x 0), every text's length, and the texts one after the
// other. Each block is copied whole and checked whole where it is read.
constexpr std::size_t kRecordBytes = sizeof(CellRecord);
// Lengths of cell texts have a fixed width here, unlike the numbers of TransferWriter, so that the
// size of their block follows from the cell count alone.
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

// The most a captured cell's place takes (WriteCapture): seven numbers of up to five bytes.
constexpr std::size_t kMostCapturedCellBytes = 7 * 5;

// `capturedCells` cells' places follow the cells; room for them is taken with the cells' own,
// so that the answer is never moved as it grows (room not written costs no memory).
void WriteCells(TransferWriter& out, const TableGrid& grid, std::size_t capturedCells) {
    // Both counts include the fixed column and row 0, which are not sent; the loops therefore
    // start at 1. A grid of 3 columns and 4 rows has 2 x 3 = 6 cells to write.
    const int cols = grid.ColCount();
    const int rows = grid.RowCount();
    const std::size_t cells =
        static_cast<std::size_t>(cols - 1) * static_cast<std::size_t>(rows - 1);
    // The texts are measured in a pass of their own because Block has to be told its size before
    // it is filled.
    std::size_t textBytes = 0;
    for (int r = 1; r < rows; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = 1; c < cols; ++c) {
            textBytes += row.Text(c).size();
        }
    }
    // The 3 * 10 is for the length in front of each of the three blocks: a 64-bit number at 7 bits
    // a byte takes up to ten bytes.
    out.Reserve(cells * (kRecordBytes + kLengthBytes) + textBytes + 3 * 10 +
                capturedCells * kMostCapturedCellBytes);
    char* at = out.Block(cells * kRecordBytes);
    for (int r = 1; r < rows; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = 1; c < cols; ++c, at += kRecordBytes) {
            // A copy, so that the span can be cleared for the answer while the grid keeps its own.
            CellRecord record = row.Record(c);
            if (record.merge == MergeRole::plain) {
                record.span = {0, 0};
            }
            // The record goes as it lies in memory, so both sides must agree on the layout and
            // byte order of CellRecord. A change to its members is a change to the transfer form.
            std::memcpy(at, &record, kRecordBytes);
        }
    }
    // The pointer is taken anew for each block: Block puts a length in between and resizes the
    // string, so the old one can't simply run on.
    at = out.Block(cells * kLengthBytes);
    for (int r = 1; r < rows; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = 1; c < cols; ++c, at += kLengthBytes) {
            const auto length = static_cast<std::uint32_t>(row.Text(c).size());
            std::memcpy(at, &length, kLengthBytes);
        }
    }
    at = out.Block(textBytes);
    // The same order of cells as in the two passes before; only its position ties a text to its
    // length and its record.
    for (int r = 1; r < rows; ++r) {
        const TableGrid::RowReader row = grid.ReadRow(r);
        for (int c = 1; c < cols; ++c) {
            const std::string_view text = row.Text(c);
            std::memcpy(at, text.data(), text.size());
            at += text.size();
        }
    }
}

bool IsUtf8Continuation(char byte) {
    // The top two bits of a continuation byte are 10. For example 0x81 gives 0x80 and is one,
    // while the lead byte 0xE3 gives 0xC0 and is not.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The three blocks of WriteCells into `grid`, shaped already. The texts are checked as one:
// well-formed UTF-8 as a whole, with no text beginning inside a character, each text is.
bool ReadCells(TransferReader& in, TableGrid& grid) {
    const int cols = grid.ColCount();
    const int rows = grid.RowCount();
    const std::size_t cells =
        static_cast<std::size_t>(cols - 1) * static_cast<std::size_t>(rows - 1);
    const std::optional<std::string_view> records = in.Text();
    const std::optional<std::string_view> lengths = in.Text();
    const std::optional<std::string_view> texts = in.Text();
    // Failed comes first because the three values are empty after a failed read. The exact sizes
    // are what keep the record and length pointers below within their blocks.
    if (in.Failed() || records->size() != cells * kRecordBytes ||
        lengths->size() != cells * kLengthBytes || !IsValidUtf8(*texts)) {
        return false;
    }
    grid.ReserveTextRoom(TableGrid::TextRoom(cells, texts->size()));
    const char* record = records->data();
    const char* length = lengths->data();
    std::size_t at = 0;
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c, record += kRecordBytes, length += kLengthBytes) {
            // The role and the header flag name values of their types; the rest the model's
            // invariant judges.
            if (static_cast<std::uint8_t>(record[0]) >
                    static_cast<std::uint8_t>(MergeRole::covered) ||
                static_cast<std::uint8_t>(record[1]) > 1) {
                return false;
            }
            // The test above looks at bytes 0 and 1, so it relies on the role and the header flag
            // being the record's first two bytes. The copies go through memcpy since neither block
            // need be aligned for its entries.
            std::memcpy(&grid.Record(c, r), record, kRecordBytes);
            std::uint32_t size;
            std::memcpy(&size, length, kLengthBytes);
            // `at` never passes the end, so the subtraction can't wrap, and a text that isn't
            // empty has a byte at `at` to look at. With the four bytes of "あb" and the lengths 1
            // and 3, the second text would begin at the second byte of "あ" and is refused. An
            // empty text has no first byte to test and may stand at the very end.
            if (size > texts->size() - at || (size != 0 && IsUtf8Continuation((*texts)[at]))) {
                return false;
            }
            grid.SetText(c, r, texts->substr(at, size));
            at += size;
        }
    }
    // The lengths must use up the texts exactly. This also settles the end of the last text, which
    // no following text checks.
    return at == texts->size();
}

// Ill-formed UTF-8 gives nothing but does not make the reader fail, so callers have to test the
// result as well as Failed.
std::optional<std::string> ReadUtf8(TransferReader& in) {
    const std::optional<std::string_view> text = in.Text();
    if (!text || !IsValidUtf8(*text)) {
        return std::nullopt;
    }
    return std::string(*text);
}

// Serves the lists of sources too. Their length is not in the bytes: `count` comes from the grid's
// shape and includes the entry of the fixed row or column.
bool ReadAlignments(TransferReader& in, std::vector<std::int32_t>& alignments, int count) {
    alignments.assign(static_cast<std::size_t>(count), 0);
    for (std::int32_t& alignment : alignments) {
        const std::optional<std::uint64_t> packed = in.Number(kMaxInt);
        if (!packed) {
            return false;
        }
        alignment = static_cast<std::int32_t>(*packed);
    }
    return true;
}

std::optional<TableDocument> ReadTable(TransferReader& in) {
    TableDocument doc;
    std::optional<std::string> covered = ReadUtf8(in);
    std::optional<std::string> caption = ReadUtf8(in);
    std::optional<std::string> summary = ReadUtf8(in);
    std::optional<std::string> width = ReadUtf8(in);
    const std::optional<std::uint8_t> oneLine = in.Byte(1);
    const std::optional<std::uint64_t> headerRows = in.Number(kMaxDataRows);
    const std::optional<std::uint64_t> footerRows = in.Number(kMaxDataRows);
    const std::optional<std::uint64_t> border = in.Number(kMaxInt);
    const std::optional<std::uint8_t> frame = in.Byte(kFrameItems.size() - 1);
    const std::optional<std::uint8_t> rules = in.Byte(kRulesItems.size() - 1);
    // The limits are one above the data limits because these counts include the fixed column and
    // row.
    const std::optional<std::uint64_t> cols = in.Number(kMaxDataColumns + 1);
    const std::optional<std::uint64_t> rows = in.Number(kMaxDataRows + 1);
    // At least one data row and column are required. Header and footer rows may not overlap: with
    // 6 grid rows there are 5 data rows, so 3 header and 3 footer rows are refused.
    if (in.Failed() || !covered || !caption || !summary || !width || *cols < 2 || *rows < 2 ||
        *headerRows + *footerRows > *rows - 1) {
        return std::nullopt;
    }
    doc.coveredCellText = std::move(*covered);
    doc.caption = std::move(*caption);
    doc.summary = std::move(*summary);
    doc.width = std::move(*width);
    doc.oneLineRows = *oneLine != 0;
    doc.headerRows = static_cast<std::int32_t>(*headerRows);
    doc.footerRows = static_cast<std::int32_t>(*footerRows);
    doc.border = static_cast<std::int32_t>(*border);
    doc.frame = *frame;
    doc.rules = *rules;
    // The grid gets its shape first, since the lists below take their lengths from it and
    // ReadCells the number of cells it expects.
    doc.grid.Reset(static_cast<int>(*cols), static_cast<int>(*rows));
    if (!ReadAlignments(in, doc.columnAlignments, doc.grid.ColCount()) ||
        !ReadAlignments(in, doc.rowAlignments, doc.grid.RowCount()) ||
        !ReadAlignments(in, doc.columnSources, doc.grid.ColCount()) ||
        !ReadAlignments(in, doc.rowSources, doc.grid.RowCount())) {
        return std::nullopt;
    }
    // Every text was checked as it was read (ReadUtf8, ReadCells).
    if (!ReadCells(in, doc.grid) || !CheckModelShape(doc).empty()) {
        return std::nullopt;
    }
    return doc;
}

// Positions in a capture are 32-bit members; reading with this limit makes the casts in
// ReadCapture lossless.
constexpr std::uint64_t kMaxPosition = std::numeric_limits<std::uint32_t>::max();

// The capture: its shape (what it holds and how many of each), then the place of every element.
void WriteCapture(TransferWriter& out, const TableCapture& capture) {
    // Only the caption's presence is told here; positions wait for the walk at the end.
    out.Byte(capture.caption ? 1 : 0);
    out.Number(capture.captionTextEnd);
    out.Number(capture.columnGroups.size());
    out.Number(capture.columns.size());
    // No count of its own is written: ReadCapture takes as many spans as there are columns, so the
    // two lists must be equally long.
    for (const std::uint32_t span : capture.columnSpans) {
        out.Number(span);
    }
    out.Byte(capture.columnsAreGroups ? 1 : 0);
    out.Byte(capture.borderFromCss ? 1 : 0);
    out.Byte(capture.summaryInCaption ? 1 : 0);
    out.Number(capture.groups.size());
    for (const CapturedGroup& group : capture.groups) {
        out.Byte(static_cast<std::uint8_t>(group.kind));
    }
    out.Number(capture.rows.size());
    for (const CapturedRow& row : capture.rows) {
        out.Number(row.firstCell);
        out.Number(row.cellCount);
        out.Number(row.group);
    }
    out.Number(capture.cells.size());
    // These two numbers and the five positions written further down are the seven that
    // kMostCapturedCellBytes allows for a cell.
    for (const CapturedCell& cell : capture.cells) {
        out.Number(static_cast<std::uint32_t>(cell.col));
        out.Number(static_cast<std::uint32_t>(cell.row));
    }
    // ForEachElement sets the order of the elements on both sides, and the five positions of each
    // must be listed in the same order here and in ReadCapture.
    ForEachElement(capture, [&](const CapturedElement& e) {
        for (const std::uint32_t at : {e.lead, e.begin, e.content, e.contentEnd, e.end}) {
            out.Number(at);
        }
    });
}

std::optional<TableCapture> ReadCapture(TransferReader& in) {
    TableCapture capture;
    const std::optional<std::uint8_t> caption = in.Byte(1);
    const std::optional<std::uint64_t> captionTextEnd = in.Number(kMaxPosition);
    const std::optional<std::uint64_t> columnGroups = in.Number(kMaxPosition);
    const std::optional<std::uint64_t> columns = in.Number(kMaxDataColumns);
    for (std::uint64_t i = 0; columns && i < *columns && !in.Failed(); ++i) {
        // The 0 put in for a failed read never gets out, as Failed is tested before the capture is
        // returned; the loops below rely on the same.
        capture.columnSpans.push_back(static_cast<std::uint32_t>(in.Number(1000).value_or(0)));
    }
    const std::optional<std::uint8_t> columnsAreGroups = in.Byte(1);
    const std::optional<std::uint8_t> borderFromCss = in.Byte(1);
    const std::optional<std::uint8_t> summaryInCaption = in.Byte(1);
    const std::optional<std::uint64_t> groups = in.Number(kMaxPosition);
    if (in.Failed()) {
        return std::nullopt;
    }
    // Caption, groups, rows and cells must all be in place before ForEachElement runs, so that it
    // walks the shape that was written.
    if (*caption != 0) {
        capture.caption.emplace();
    }
    capture.captionTextEnd = static_cast<std::uint32_t>(*captionTextEnd);
    capture.columnGroups.resize(*columnGroups);
    capture.columns.resize(*columns);
    capture.columnsAreGroups = *columnsAreGroups != 0;
    capture.borderFromCss = *borderFromCss != 0;
    capture.summaryInCaption = *summaryInCaption != 0;
    // Each turn uses up at least one byte or fails the reader, so a count far beyond the bytes
    // that are left ends the loop early.
    for (std::uint64_t i = 0; i < *groups && !in.Failed(); ++i) {
        const std::optional<std::uint8_t> kind = in.Byte(2);
        capture.groups.push_back({{}, static_cast<CapturedGroupKind>(kind.value_or(0))});
    }
    const std::optional<std::uint64_t> rows = in.Number(kMaxDataRows);
    for (std::uint64_t i = 0; rows && i < *rows && !in.Failed(); ++i) {
        const std::optional<std::uint64_t> firstCell = in.Number(kMaxPosition);
        const std::optional<std::uint64_t> cellCount = in.Number(kMaxPosition);
        const std::optional<std::uint64_t> group = in.Number(kMaxPosition);
        capture.rows.push_back({{},
                                static_cast<std::uint32_t>(firstCell.value_or(0)),
                                static_cast<std::uint32_t>(cellCount.value_or(0)),
                                static_cast<std::uint32_t>(group.value_or(0))});
    }
    const std::optional<std::uint64_t> cells = in.Number(kMaxPosition);
    for (std::uint64_t i = 0; cells && i < *cells && !in.Failed(); ++i) {
        const std::optional<std::uint64_t> col = in.Number(kMaxDataColumns);
        const std::optional<std::uint64_t> row = in.Number(kMaxDataRows);
        capture.cells.push_back({{},
                                 static_cast<std::int32_t>(col.value_or(0)),
                                 static_cast<std::int32_t>(row.value_or(0))});
    }
    ForEachElement(capture, [&](CapturedElement& e) {
        for (std::uint32_t* at : {&e.lead, &e.begin, &e.content, &e.contentEnd, &e.end}) {
            *at = static_cast<std::uint32_t>(in.Number(kMaxPosition).value_or(0));
        }
    });
    if (in.Failed()) {
        return std::nullopt;
    }
    return capture;
}

// A page's tables, the index of the one read, its place and its capture, after the table or the
// refusal.
void WritePage(TransferWriter& out, const ImportedTable& imported) {
    out.Number(imported.pageTables.size());
    for (const PageTable& table : imported.pageTables) {
        out.Text(table.label);
        out.Number(static_cast<std::uint32_t>(table.columns));
        out.Number(static_cast<std::uint32_t>(table.rows));
        out.Number(table.line);
    }
    // With no page tables this has to be 0, the only index ReadPage then accepts.
    out.Number(imported.tableIndex);
    out.Byte(imported.place ? 1 : 0);
    if (imported.place) {
        out.Number(imported.place->begin);
        out.Number(imported.place->end);
        out.Text(imported.place->charset);
    }
    out.Byte(imported.capture ? 1 : 0);
    if (imported.capture) {
        WriteCapture(out, *imported.capture);
    }
}

bool ReadPage(TransferReader& in, ImportedTable& imported) {
    const std::optional<std::uint64_t> count = in.Number(std::numeric_limits<std::uint32_t>::max());
    if (!count) {
        return false;
    }
    for (std::uint64_t i = 0; i < *count; ++i) {
        std::optional<std::string> label = ReadUtf8(in);
        const std::optional<std::uint64_t> columns = in.Number(kMaxDataColumns);
        const std::optional<std::uint64_t> rows = in.Number(kMaxDataRows);
        const std::optional<std::uint64_t> line = in.Number(~std::uint64_t{0});
        // The label is tested separately because bad UTF-8 in it leaves the reader unfailed.
        if (in.Failed() || !label) {
            return false;
        }
        imported.pageTables.push_back(
            {std::move(*label), static_cast<int>(*columns), static_cast<int>(*rows), *line});
    }
    // With three tables the highest index is 2; with none the limit is 0, where subtracting 1
    // would wrap to the largest number.
    const std::optional<std::uint64_t> index = in.Number(*count == 0 ? 0 : *count - 1);
    const std::optional<std::uint8_t> placed = in.Byte(1);
    if (in.Failed()) {
        return false;
    }
    imported.tableIndex = static_cast<std::size_t>(*index);
    if (*placed != 0) {
        const std::optional<std::uint64_t> begin = in.Number(~std::uint64_t{0});
        const std::optional<std::uint64_t> end = in.Number(~std::uint64_t{0});
        const std::optional<std::string_view> charset = in.Text();
        // The order of begin and end matters further down, where their difference is the limit
        // given to CaptureFits and must not wrap.
        if (in.Failed() || *begin > *end || !IsPlainCharsetName(*charset)) {
            return false;
        }
        imported.place = TablePlace{*begin, *end, std::string(*charset)};
    }
    const std::optional<std::uint8_t> captured = in.Byte(1);
    if (!captured) {
        return false;
    }
    if (*captured != 0) {
        // A capture fits its place and its table, or the answer is not the reader's. One that
        // counts in the table's text is checked there by the window, which decodes it.
        imported.capture = ReadCapture(in);
        // Null for a refusal, so a capture is accepted only along with a table and a place. For a
        // place from 100 to 350 the limit passed on is 250, unless the capture counts in the text;
        // then it is the end of the capture's own table.
        const TableDocument* doc = imported.table ? &*imported.table : nullptr;
        if (!imported.capture || !imported.place || !doc ||
            !CaptureFits(*imported.capture,
                         CaptureCountsInText(imported.place->charset)
                             ? imported.capture->table.end
                             : imported.place->end - imported.place->begin,
                         doc->DataColCount(), doc->DataRowCount())) {
            return false;
        }
    }
    return true;
}

} // namespace

// The high bit of a byte says that more follow. 300 is written as 0xAC (its low seven bits, 44,
// with the high bit set) and then 0x02; 0 takes a single byte.
void TransferWriter::Number(std::uint64_t n) {
    while (n >= 0x80) {
        out_.push_back(static_cast<char>((n & 0x7F) | 0x80));
        n >>= 7;
    }
    out_.push_back(static_cast<char>(n));
}

char* TransferWriter::Block(std::size_t size) {
    Number(size);
    // Kept as an offset because the resize may move the string's buffer. For the same reason the
    // returned pointer holds only until the next write. TransferReader::Text reads a block back.
    const std::size_t at = out_.size();
    out_.resize(at + size);
    return out_.data() + at;
}

void TransferWriter::Text(std::string_view text) {
    Number(text.size());
    out_.append(text);
}

std::optional<std::uint64_t> TransferReader::Number(std::uint64_t highest) {
    if (failed_) {
        return std::nullopt;
    }
    std::uint64_t n = 0;
    // Ten turns at most, as the shift runs from 0 to 63; a number still unfinished after them is
    // refused. 0xAC and 0x02 give 44 + (2 << 7) = 300.
    for (int shift = 0; shift < 64; shift += 7) {
        if (in_.empty()) {
            return Fail();
        }
        const auto byte = static_cast<unsigned char>(in_.front());
        in_.remove_prefix(1);
        n |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            return n <= highest ? std::optional<std::uint64_t>(n) : Fail();
        }
    }
    return Fail();
}

std::optional<std::string_view> TransferReader::Text() {
    // This limit is taken while the length itself is still unread, so the second test is needed:
    // with the three bytes 0x03, 'a', 'b' left, 3 passes here, but only two bytes remain for the
    // text. The view returned points into the input and copies nothing.
    const std::optional<std::uint64_t> size = Number(in_.size());
    if (!size || *size > in_.size()) {
        return Fail();
    }
    const std::string_view text = in_.substr(0, *size);
    in_.remove_prefix(*size);
    return text;
}

std::optional<std::uint8_t> TransferReader::Byte(std::uint8_t highest) {
    if (failed_ || in_.empty() || static_cast<std::uint8_t>(in_.front()) > highest) {
        return Fail();
    }
    const auto byte = static_cast<std::uint8_t>(in_.front());
    in_.remove_prefix(1);
    return byte;
}

std::string TableTransferBytes(const ImportedTable& imported) {
    std::string bytes(kMagic);
    TransferWriter out(bytes);
    out.Byte(kVersion);
    out.Byte(imported.textsOnly ? 1 : 0);
    // One status byte tells the cases apart: 0 for a table, else the refusal's value plus one, so
    // that a refusal whose value is 0 is not taken for a table.
    if (!imported.table) {
        out.Byte(1 + static_cast<std::uint8_t>(imported.refusal));
        WritePage(out, imported);
        return bytes;
    }
    out.Byte(0);
    const TableDocument& doc = *imported.table;
    out.Text(doc.coveredCellText);
    out.Text(doc.caption);
    out.Text(doc.summary);
    out.Text(doc.width);
    out.Byte(doc.oneLineRows ? 1 : 0);
    out.Number(static_cast<std::uint32_t>(doc.headerRows));
    out.Number(static_cast<std::uint32_t>(doc.footerRows));
    out.Number(static_cast<std::uint32_t>(doc.border));
    out.Byte(doc.frame);
    out.Byte(doc.rules);
    out.Number(static_cast<std::uint32_t>(doc.grid.ColCount()));
    out.Number(static_cast<std::uint32_t>(doc.grid.RowCount()));
    // The four lists go without their lengths, so each must hold exactly one entry per grid column
    // or row, or everything after it would be read out of step.
    for (const std::int32_t alignment : doc.columnAlignments) {
        out.Number(static_cast<std::uint32_t>(alignment));
    }
    for (const std::vector<std::int32_t>* list :
         {&doc.rowAlignments, &doc.columnSources, &doc.rowSources}) {
        for (const std::int32_t entry : *list) {
            out.Number(static_cast<std::uint32_t>(entry));
        }
    }
    WriteCells(out, doc.grid, imported.capture ? imported.capture->cells.size() : 0);
    WritePage(out, imported);
    return bytes;
}

std::optional<ImportedTable> TableFromTransfer(std::string_view bytes) {
    if (!bytes.starts_with(kMagic)) {
        return std::nullopt;
    }
    TransferReader in(bytes.substr(kMagic.size()));
    // Any version byte can be read; the comparison below decides, and nothing past the head is
    // interpreted when it differs.
    const std::optional<std::uint8_t> version = in.Byte(0xFF);
    const std::optional<std::uint8_t> textsOnly = in.Byte(1);
    const std::optional<std::uint8_t> status = in.Byte(1 + kLastRefusal);
    if (in.Failed() || *version != kVersion) {
        return std::nullopt;
    }
    ImportedTable imported;
    imported.textsOnly = *textsOnly != 0;
    if (*status != 0) {
        imported.refusal = static_cast<ImportRefusal>(*status - 1);
    } else if (!(imported.table = ReadTable(in))) {
        return std::nullopt;
    }
    // Comes after the table because ReadPage checks a capture against its size. Bytes left over at
    // the end make the answer invalid.
    if (!ReadPage(in, imported) || !in.AtEnd()) {
        return std::nullopt;
    }
    return imported;
}

} // namespace cq
