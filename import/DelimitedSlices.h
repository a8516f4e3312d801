#pragma once

#include "model/TableDocument.h"
#include "text/DelimitedText.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// How the bytes of a separated text are taken: as UTF-8, or as CP932 field by field (its bytes
// never take the place of a separator, a quote or a line break, so the fields are found in the
// bytes themselves).
enum class DelimitedCharset { utf8, cp932 };

// Why a separated text is not read whole as it stands: a field opened by a quote that no quote
// closes, or bytes that are not UTF-8 in a text read as UTF-8 (past the part that decided it).
enum class DelimitedFaultKind { unclosedQuote, notUtf8 };

struct DelimitedFault {
    DelimitedFaultKind kind;
    std::uint64_t line; // the line of the text it stands on, from 1
};

// The shape of a separated text, read once through: its widest record and its records, and the
// first fault, which stops the reading.
struct DelimitedShape {
    std::size_t columns = 0;
    std::size_t rows = 0;
    std::optional<DelimitedFault> fault;
};

// The charset of separated text that begins with `start` (the first bytes of the text, as many
// as were read): UTF-8 when they are UTF-8 (a character cut at their end counts as UTF-8),
// otherwise CP932, as a text file written on Windows or here is told.
DelimitedCharset CharsetOfDelimitedText(std::string_view start);

// `progress`, when given, hears now and then how many bytes of the text are read.
DelimitedShape MeasureDelimitedText(std::string_view text, char separator, DelimitedCharset charset,
                                    const std::function<void(std::size_t)>& progress = {});

// The rows of a separated text a slice at a time, each slice a table of `columns` columns (short
// records filled with empty cells) whose cells hold the fields as plain text, as ImportTextTable
// takes them; for a text whose shape has no fault.
class DelimitedSlices {
public:
    DelimitedSlices(std::string_view text, char separator, DelimitedCharset charset,
                    std::size_t columns, bool lowerCaseTags);

    // The next at most `rows` records into `slice` (its texts, records, alignments and counts
    // made afresh; its other fields are kept); false, leaving it, once every record is read.
    bool Next(TableDocument& slice, int rows);
    // The bytes of the text read so far.
    std::size_t Position() const { return fields_.Position(); }

private:
    DelimitedFields fields_;
    DelimitedCharset charset_;
    int columns_;
    bool lowerCaseTags_;
    std::string decoded_;
};

} // namespace cq
