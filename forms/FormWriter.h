#pragma once

#include "forms/CellInline.h"
#include "model/Alignment.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// What a form could not hold of the table it wrote: kinds of loss (FormLoss bits) and the data
// cells whose markup has no counterpart in the form and stands as text.
enum FormLoss : std::uint32_t {
    lostBlocks = 1u << 0,         // merged blocks written as their origin and empty cells
    lostHeaderRows = 1u << 1,     // header rows past those the form holds, written as body rows
    lostHeaderCells = 1u << 2,    // header cells outside the header rows, written as data cells
    lostCaption = 1u << 3,        // the caption
    lostCellAlignments = 1u << 4, // the alignments of cells and rows
    lostFooterRows = 1u << 5,     // footer rows, written as body rows
};

struct KeptMarkupCell {
    int col;
    int row;
};

struct FormNotes {
    std::uint32_t losses = 0; // FormLoss bits
    std::vector<KeptMarkupCell> keptMarkup;
    // The form fell back to the HTML5 form (Markdown with OutputSettings::markdownHtmlTables).
    bool writtenAsHtml = false;
};

// Writes a table in one of the markup languages other than HTML, in three parts so that the
// rows of a long table can be written a slice at a time: `Begin` everything before the first
// row, `Rows` the data rows `first` to `last` of `doc`, `End` everything after the last row. A
// writer that needs the whole table before its first line (column widths) says so by
// `WholeTableOnly`; every other writer writes each slice of rows from that slice alone, given a
// document that holds the table's attributes and its columns' alignments. Every line ends with
// LF.
class FormWriter {
public:
    explicit FormWriter(const OutputSettings& output) : output_(output) {}
    virtual ~FormWriter() = default;
    FormWriter(const FormWriter&) = delete;
    FormWriter& operator=(const FormWriter&) = delete;

    virtual bool WholeTableOnly() const { return false; }
    virtual void Begin(const TableDocument& doc, std::string& out) = 0;
    virtual void Rows(const TableDocument& doc, int first, int last, std::string& out) = 0;
    virtual void End(const TableDocument& doc, std::string& out) = 0;

    const FormNotes& Notes() const { return notes_; }

protected:
    // Reads the markup of data cell (c, r) into `cell_`, noting a cell whose markup is kept.
    const CellInline& ReadCell(const TableDocument& doc, int c, int r);
    void Lose(FormLoss loss) { notes_.losses |= loss; }

    const OutputSettings output_;
    FormNotes notes_;
    CellInline cell_;
};

// How a language marks bold and italic text and a line break.
struct InlineMarks {
    std::string_view boldOpen;
    std::string_view boldClose;
    std::string_view italicOpen;
    std::string_view italicClose;
    std::string_view lineBreak;
};

// Writes a cell's runs with `marks`, each run's text through `escape(text, lineStart, out)`
// (lineStart: the text begins the cell or a line of it). Bold opens outside italic, so italic
// closes before bold does and opens again after it; both close before a line break and at the
// end.
void PutInlineRuns(const CellInline& cell, const InlineMarks& marks,
                   const std::function<void(std::string_view, bool, std::string&)>& escape,
                   std::string& out);

// The writer of a language other than html.
std::unique_ptr<FormWriter> MakeFormWriter(const OutputSettings& output);

// The alignment a form that has no row alignments writes on data cell (c, r): the cell's own,
// else its column's, else its row's horizontally, the cell's, else its row's, else its column's
// vertically, as the HTML forms rank them; 0 where none is given.
AlignPair WrittenCellAlignment(const TableDocument& doc, int c, int r);

// Whether any merged block stands in the table.
bool HasBlocks(const TableDocument& doc);

} // namespace cq
