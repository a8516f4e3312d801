/*
 * Converts one table, from a page or from separated text, into the requested output form.
 * RunConverter parses the arguments, settles the input form, opens the input and hands over to
 * ConvertPage, which imports the table whole, or to ConvertDelimited, which goes through the text
 * twice: once to measure and check it, once to convert it. Both gather in FormNotes what the form
 * could not hold, and SayNotes reports it on standard error. The output is opened by its first
 * write, so input refused before then leaves an existing file untouched.
 */
#include "convert/Converter.h"

#include "convert/ConvertRequest.h"
#include "convert/InputBytes.h"
#include "convert/OutputBytes.h"
#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/DelimitedSlices.h"
#include "import/TableImport.h"
#include "model/TableLimits.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cq {

namespace {

// Each phrase is worded to follow an input name and a colon. The return after the switch covers a
// refusal that has no case of its own.
std::string RefusalText(ImportRefusal refusal) {
    switch (refusal) {
    case ImportRefusal::noTable:
        return "holds no table";
    case ImportRefusal::noCells:
        return "its table has no cell";
    case ImportRefusal::tooLarge:
        return "its table is larger than 200 columns x 1000 rows";
    case ImportRefusal::utf16leWithoutMark:
        return "is UTF-16 (little-endian) without a byte-order mark";
    case ImportRefusal::utf16beWithoutMark:
        return "is UTF-16 (big-endian) without a byte-order mark";
    case ImportRefusal::utf32leWithoutMark:
        return "is UTF-32 (little-endian) without a byte-order mark";
    case ImportRefusal::utf32beWithoutMark:
        return "is UTF-32 (big-endian) without a byte-order mark";
    }
    return "gives no table";
}

// What the form could not hold, said as the window's status bar says it.
void SayNotes(const ConvertRequest& request, const FormNotes& notes) {
    const std::string_view form = OutputFormNameOf(request.output.language, request.output.form);
    static constexpr std::pair<FormLoss, std::string_view> kLosses[] = {
        {lostBlocks, "merged cells"},
        {lostHeaderRows, "header rows after the first"},
        {lostHeaderCells, "header cells outside the header rows"},
        {lostFooterRows, "footer rows"},
        {lostCaption, "the caption"},
        {lostCellAlignments, "cell and row alignments"},
    };
    if (notes.writtenAsHtml) {
        Say("warning: " + std::string(form) + ": the table was written in the HTML5 form");
    }
    // Each loss is one bit of `losses`; the texts of the bits that are set are joined by commas
    // into a single warning, in the order of kLosses.
    std::string lost;
    for (const auto& [loss, text] : kLosses) {
        if ((notes.losses & loss) != 0) {
            lost += (lost.empty() ? "" : ", ") + std::string(text);
        }
    }
    if (!lost.empty()) {
        Say("warning: " + std::string(form) + " cannot hold " + lost);
    }
    // Only the first such cell is named, by column and row, and the others are counted: with three
    // cells the text ends in "(and 2 more cells)".
    if (!notes.keptMarkup.empty()) {
        const KeptMarkupCell& first = notes.keptMarkup.front();
        std::string text = "warning: " + std::string(form) + ": the markup of cell " +
                           std::to_string(first.col) + "," + std::to_string(first.row);
        if (notes.keptMarkup.size() > 1) {
            text += " (and " + std::to_string(notes.keptMarkup.size() - 1) + " more cells)";
        }
        Say(text + " was written as text");
    }
}

// Adds up notes: losses are united bit by bit, the HTML flag stays set once set, and the kept
// cells are appended in order.
void MergeNotes(FormNotes& into, const FormNotes& from) {
    into.losses |= from.losses;
    into.writtenAsHtml = into.writtenAsHtml || from.writtenAsHtml;
    into.keptMarkup.insert(into.keptMarkup.end(), from.keptMarkup.begin(), from.keptMarkup.end());
}

// A whole table in the output's form.
bool WriteTable(const ConvertRequest& request, const TableDocument& doc, OutputBytes& out,
                FormNotes& notes) {
    // The notes are filled while the markup is built, so a caller reports them after this call.
    // Passing true below writes the text however short it is.
    std::string text = BuildOutputMarkup(doc, request.output, &notes);
    return out.Write(text, true);
}

// The first `rows` rows of a table read from separated text as its header rows, their cells
// header cells.
void MarkHeaderRows(TableDocument& doc, int rows) {
    // Data rows and columns count from 1, hence the loops below start there and ColCount() is one
    // past the last column. Asking for more rows than the table has marks them all; asking for 0
    // leaves the cells as they are.
    doc.headerRows = std::min(rows, doc.DataRowCount());
    for (int r = 1; r <= doc.headerRows; ++r) {
        for (int c = 1; c < doc.grid.ColCount(); ++c) {
            doc.grid.Record(c, r).header = true;
        }
    }
}

// The rows held in memory at once when the output form can be written in slices.
constexpr int kSliceRows = 4096;
// One megabyte, the part of the text that decides between UTF-8 and CP932, as the usage text
// promises.
constexpr std::size_t kCharsetPrefix = 1u << 20;

int ConvertDelimited(const ConvertRequest& request, InputBytes& input, char separator,
                     OutputBytes& out, const std::string& inputName) {
    std::string_view bytes = input.Bytes();
    // When the input is decoded, `bytes` views this string, so it must live as long as the slices
    // that read from it.
    std::string decoded;
    DelimitedCharset charset = DelimitedCharset::utf8;
    // The order matters: a text with a recognised mark is decoded whole, one that looks like
    // UTF-16 or UTF-32 but has no mark is refused, and only the rest is read as it stands, without
    // its UTF-8 mark if it has one.
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none) {
        decoded = DecodeTextFile(bytes);
        bytes = decoded;
    } else if (const UnicodeForm unmarked = UnmarkedUnicodeForm(bytes);
               unmarked != UnicodeForm::none) {
        Say(inputName + ":1: " +
            RefusalText(unmarked == UnicodeForm::utf16le   ? ImportRefusal::utf16leWithoutMark
                        : unmarked == UnicodeForm::utf16be ? ImportRefusal::utf16beWithoutMark
                        : unmarked == UnicodeForm::utf32le ? ImportRefusal::utf32leWithoutMark
                                                           : ImportRefusal::utf32beWithoutMark));
        return 1;
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        charset = CharsetOfDelimitedText(bytes.substr(0, kCharsetPrefix));
    }
    // The first pass finds the number of rows and columns and any fault before output begins.
    // Mapped pages are given back as it moves on, which keeps a large file from staying in memory;
    // for a decoded text the call does nothing.
    const DelimitedShape shape = MeasureDelimitedText(
        bytes, separator, charset, [&](std::size_t at) { input.Release(bytes.data() + at); });
    // Resets the release position, so that pages read again by the second pass can be given back
    // again.
    input.Restart();
    if (shape.fault) {
        Say(inputName + ":" + std::to_string(shape.fault->line) + ": " +
            (shape.fault->kind == DelimitedFaultKind::unclosedQuote
                 ? "a quoted field is never closed"
                 : "not UTF-8, though the text began as UTF-8"));
        return 1;
    }
    if (shape.rows == 0) {
        Say(inputName + ": " + RefusalText(ImportRefusal::noCells));
        return 1;
    }
    const int headerRows = request.headerRows.value_or(0);
    DelimitedSlices slices(bytes, separator, charset, shape.columns, request.output.lowerCaseTags);
    TableDocument doc;
    const std::unique_ptr<FormWriter> writer = MakeFormWriter(request.output);
    FormNotes notes;
    // Without a writer, or with one that must see the table whole, all rows go into one document;
    // the cap keeps the count within an int.
    if (!writer || writer->WholeTableOnly()) {
        slices.Next(doc, static_cast<int>(std::min<std::size_t>(shape.rows, INT32_MAX - 1)));
        MarkHeaderRows(doc, headerRows);
        const bool written = WriteTable(request, doc, out, notes);
        SayNotes(request, notes);
        return written ? 0 : 1;
    }
    // A slice at a time, the table's header rows in the first slices. The fields are plain
    // text, whose cells hold no markup to note.
    std::string text;
    int rowsWritten = 0;
    bool begun = false;
    while (slices.Next(doc, kSliceRows)) {
        input.Release(bytes.data() + slices.Position());
        const int sliceRows = doc.DataRowCount();
        // Gives each slice its share of the header rows. With 5000 asked for and slices of 4096,
        // the first gets 4096, the second 904 and later ones 0, where the clamp stops the
        // difference from going negative.
        MarkHeaderRows(doc, std::clamp(headerRows - rowsWritten, 0, sliceRows));
        // Begin runs once, after the first slice has been read and its header rows marked, since
        // it is given that document.
        if (!begun) {
            writer->Begin(doc, text);
            begun = true;
        }
        writer->Rows(doc, 1, sliceRows, text);
        rowsWritten += sliceRows;
        // Text gathers over several slices until it is large enough to write, and a write that
        // succeeds empties it. A failure ends the reading early.
        if (!out.Write(text, false)) {
            break;
        }
    }
    writer->End(doc, text);
    // An earlier failure is tested first, so that nothing more is written after it.
    const bool written = out.Failure().empty() && out.Write(text, true);
    MergeNotes(notes, writer->Notes());
    SayNotes(request, notes);
    return written ? 0 : 1;
}

int ConvertPage(const ConvertRequest& request, const InputBytes& input, OutputBytes& out,
                const std::string& inputName) {
    TableDocument base;
    CellReading reading;
    reading.withoutProducerNoise = true;
    reading.lowerCaseTags = request.output.lowerCaseTags;
    // The request counts tables from 1, the import from 0.
    ImportedTable read =
        ImportTableFile(input.Bytes(), "input.html", reading, base, request.table - 1);
    if (!read.table) {
        if (read.refusal == ImportRefusal::noTable && request.table > 1) {
            // Imports again at the default table only to learn how many tables the page holds, so
            // that the message can tell a number too high from a page with no table.
            const ImportedTable first = ImportTableFile(input.Bytes(), "input.html", reading, base);
            if (first.table || !first.pageTables.empty()) {
                Say(inputName + ": holds " + std::to_string(first.pageTables.size()) +
                    " table(s); there is no table " + std::to_string(request.table));
                return 1;
            }
        }
        std::string where = inputName;
        // The line is added only when the import points at a table it listed.
        if (read.tableIndex < read.pageTables.size()) {
            where += ":" + std::to_string(read.pageTables[read.tableIndex].line);
        }
        Say(where + ": " + RefusalText(read.refusal));
        return 1;
    }
    TableDocument& doc = *read.table;
    // Replaces the count the import found, and leaves the cells' own header flags alone.
    if (request.headerRows) {
        doc.headerRows = *request.headerRows;
    }
    FormNotes notes;
    const bool written = WriteTable(request, doc, out, notes);
    SayNotes(request, notes);
    return written ? 0 : 1;
}

} // namespace

bool IsConverterCall(int argc, char** argv) {
    return argc >= 2 && std::string_view(argv[1]) == "convert";
}

int RunConverter(int argc, char** argv) {
    const std::variant<ConvertRequest, int> parsed = ParseConvertArguments(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) {
        return *code;
    }
    const ConvertRequest& request = std::get<ConvertRequest>(parsed);
    const std::string inputName = request.input == "-" ? "standard input" : request.input;
    InputForm from = InputForm::html;
    // A form given by option wins over the file name's ending; with neither, the input is taken as
    // HTML.
    if (request.from) {
        from = *request.from;
    } else if (const std::optional<char> separator = SeparatorOfFile(request.input)) {
        from = *separator == ',' ? InputForm::csv : InputForm::tsv;
    }
    InputBytes input;
    if (const std::string failure = input.Open(request.input); !failure.empty()) {
        Say("cannot read " + inputName + ": " + failure);
        return 1;
    }
    OutputBytes out(request.outputFile);
    const int code =
        from == InputForm::html
            ? ConvertPage(request, input, out, inputName)
            : ConvertDelimited(request, input, from == InputForm::csv ? ',' : '\t', out, inputName);
    // Write failures are reported here for both paths, which return 1 for them without a message.
    if (!out.Failure().empty()) {
        Say("cannot write " + out.Name() + ": " + out.Failure());
        return 1;
    }
    return code;
}

} // namespace cq
