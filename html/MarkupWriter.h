#pragma once

#include "html/MarkupBuffer.h"
#include "model/TableDocument.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace cq {

struct TagTexts;
struct FixedText;
class PlainCellTags;

// Writes table markup straight onto the end of one buffer, fragment by fragment, with no
// intermediate strings. Each fragment of the markup is written by exactly one method here; the
// functions that return single fragments and the whole-table assembly all go through them.
//
// Each write first makes sure of room for the most it can write (a cell: the longest tags and its
// text) and then copies without further checks, growing the buffer's room where it must. The
// writer begins at the buffer's size, and the destructor sets that size to the end of what was
// written. Assertion builds check after each write that it stayed inside the room it claimed.
class MarkupWriter {
public:
    MarkupWriter(MarkupBuffer& out, bool lowerCaseTags);
    ~MarkupWriter();
    MarkupWriter(const MarkupWriter&) = delete;
    MarkupWriter& operator=(const MarkupWriter&) = delete;

    void AlignAttribute(std::uint8_t code);
    void VAlignAttribute(std::uint8_t code);
    void FrameAttribute(std::uint8_t code);
    void RulesAttribute(std::uint8_t code);
    void ColumnElement(std::int32_t pair);
    void RowOpenTag(std::int32_t pair);
    // Nothing for a covered cell.
    void CellMarkup(const TableDocument& doc, int col, int row);
    // The lines of one data row, each ended by CR LF.
    void AppendRowMarkup(const TableDocument& doc, int row);
    // The whole table in the HTML 4 form or the HTML 3.2 form, every line ended by CR LF.
    void TableHtml(const TableDocument& doc, bool html4);

private:
    // The unchecked writes behind the public methods: each writes from `at`, into room the
    // caller has made, and returns the position after what it wrote.
    char* PutPairTag(char* at, const FixedText& name, std::int32_t pair) const;
    // `text` is read through a TableGrid::RowReader, which lets it be read ahead.
    char* PutCell(char* at, const CellRecord& cell, std::string_view text) const;
    char* PutTableStartLine(char* at, const TableDocument& doc, bool html4) const;
    // One attribute text, and a fixed line of its own, each with its own room.
    void PutAttr(const FixedText& fixed);
    void Line(const FixedText& fixed);

    void Rows(const TableDocument& doc, int first, int last);
    // Writes the cells of `cells` from column `col` on while they are plain, their texts short
    // and the room left holds them; returns the column it stopped at, `cols` at the row's end.
    int PutShortPlainCells(TableGrid::RowReader cells, int col, int cols,
                           const PlainCellTags& plain);
    // Makes room for `bytes` more written bytes, and claims them for the writes that follow.
    void MakeRoom(std::size_t bytes);
    // The write position after a write.
    void Advance(char* to);
    // Assertion builds: the claimed room ends at `end`, and a write that passes it has outrun
    // its room. Nothing in other builds.
    void SetClaimedEnd(const char* end);
    void CheckInsideClaim(const char* at) const;
    void Grow(std::size_t bytes);
    std::size_t EstimateTableBytes(const TableDocument& doc) const;

    MarkupBuffer& out_;
    const TagTexts& tags_;
    std::size_t start_;   // the size of out_ before this writer
    char* pos_ = nullptr; // the next byte to write, inside out_
    char* end_ = nullptr; // the end of out_'s room
#ifndef NDEBUG
    const char* claimed_ = nullptr;
#endif
};

} // namespace cq
