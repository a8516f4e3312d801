// The first byte chooses the separator (tab or comma), the rest is the text. Its records,
// written again with every field quoted where it needs it, read back as the same records; as a
// table, the text is refused exactly when it has no record or exceeds the largest table, and
// otherwise gives one cell per field in a table that holds the model invariant.
#include "FuzzSupport.h"
#include "import/TableImport.h"
#include "model/ModelInvariant.h"
#include "model/TableLimits.h"
#include "text/DelimitedText.h"

#include <algorithm>

namespace {

using cq::fuzz::Require;

std::string Written(const std::vector<cq::DelimitedRecord>& records, char separator) {
    std::string text;
    for (const cq::DelimitedRecord& record : records) {
        for (std::size_t i = 0; i < record.size(); ++i) {
            const std::string& field = record[i];
            text += i > 0 ? std::string(1, separator) : std::string();
            if (field.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) {
                text += field;
                continue;
            }
            text += '"';
            for (const char ch : field) {
                text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            }
            text += '"';
        }
        text += "\r\n";
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char separator = data[0] & 1 ? ',' : '\t';
    const std::string_view text = cq::fuzz::AsText(data + 1, size - 1);
    const std::vector<cq::DelimitedRecord> records = cq::ReadDelimitedText(text, separator);
    Require(cq::ReadDelimitedText(Written(records, separator), separator) == records,
            "records written again read back the same");

    std::size_t width = 0;
    for (const cq::DelimitedRecord& record : records) {
        width = std::max(width, record.size());
    }
    const cq::ImportedTable imported =
        cq::ImportTextTable(text, separator, data[0] & 2, cq::TableDocument());
    if (records.empty()) {
        Require(imported.refusal == cq::ImportRefusal::noCells,
                "a text without records is refused");
    } else if (width > cq::kMaxDataColumns || records.size() > cq::kMaxDataRows) {
        Require(imported.refusal == cq::ImportRefusal::tooLarge,
                "a text beyond the largest table is refused");
    } else {
        Require(imported.table.has_value(), "a text of records gives a table");
        const std::string fault = cq::CheckModelInvariant(*imported.table);
        Require(fault.empty(), fault);
        Require(imported.table->DataColCount() == static_cast<int>(width) &&
                    imported.table->DataRowCount() == static_cast<int>(records.size()),
                "one cell per field");
    }
    return 0;
}
