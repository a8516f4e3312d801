// The first byte chooses the separator (tab or comma) and the tag case, the rest is a file's
// bytes. Opened as a CSV or TSV file, and (tab-separated UTF-8) pasted as the clipboard's text,
// it is refused exactly when it has no record or exceeds the largest table, and otherwise gives
// a table that holds the model invariant with one cell per field, each cell's text the field's
// as a plainly written reader reads and converts it, and empty cells where a record is short.
#include "FuzzSupport.h"
#include "PlainDelimitedText.h"
#include "import/TableImport.h"
#include "model/ModelInvariant.h"
#include "model/TableLimits.h"
#include "text/TextCodec.h"

#include <algorithm>

namespace {

using cq::fuzz::Require;

void CheckTable(const cq::ImportedTable& imported, std::string_view text, char separator,
                bool lowerCaseTags) {
    const cq::fuzz::PlainRecords records = cq::fuzz::ReadPlainRecords(text, separator);
    std::size_t width = 0;
    for (const auto& record : records) {
        width = std::max(width, record.size());
    }
    if (records.empty()) {
        Require(imported.refusal == cq::ImportRefusal::noCells,
                "a text without records is refused");
        return;
    }
    if (width > cq::kMaxDataColumns || records.size() > cq::kMaxDataRows) {
        Require(imported.refusal == cq::ImportRefusal::tooLarge,
                "a text beyond the largest table is refused");
        return;
    }
    Require(imported.table.has_value(), "a text of records gives a table");
    const cq::TableDocument& doc = *imported.table;
    const std::string fault = cq::CheckModelInvariant(doc);
    Require(fault.empty(), fault);
    Require(doc.DataColCount() == static_cast<int>(width) &&
                doc.DataRowCount() == static_cast<int>(records.size()),
            "one cell per field");
    for (std::size_t r = 0; r < records.size(); ++r) {
        for (std::size_t c = 0; c < width; ++c) {
            const std::string expected = c < records[r].size()
                                             ? cq::fuzz::PlainCellText(records[r][c], lowerCaseTags)
                                             : std::string();
            Require(doc.grid.Text(static_cast<int>(c) + 1, static_cast<int>(r) + 1) == expected,
                    "each cell holds its field's text");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = data[0] & 1 ? ',' : '\t';
    const bool lowerCaseTags = data[0] & 2;
    const std::string_view bytes = cq::fuzz::AsText(data + 1, size - 1);
    const cq::TableDocument base;

    const char* name = separator == ',' ? "table.csv" : "table.tsv";
    if (cq::UnmarkedUnicodeForm(bytes) != cq::UnicodeForm::none) {
        const cq::ImportedTable refused =
            cq::ImportTableFile(bytes, name, cq::CellReading{.lowerCaseTags = lowerCaseTags}, base);
        Require(!refused.table && refused.refusal >= cq::ImportRefusal::utf16leWithoutMark,
                "UTF-16 or UTF-32 without a mark is refused, naming its form");
        return 0;
    }
    CheckTable(
        cq::ImportTableFile(bytes, name, cq::CellReading{.lowerCaseTags = lowerCaseTags}, base),
        cq::DecodeTextFile(bytes), separator, lowerCaseTags);
    // The clipboard's plain text is UTF-8, read tab-separated when it holds no HTML table.
    if (separator == '\t' && cq::IsValidUtf8(bytes)) {
        CheckTable(cq::ImportClipboardTable("", bytes,
                                            cq::CellReading{.lowerCaseTags = lowerCaseTags}, base),
                   bytes, '\t', lowerCaseTags);
    }
    return 0;
}
