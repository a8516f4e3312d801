#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cq {

using DelimitedRecord = std::vector<std::string>;

// Reads fields and records as spreadsheets write them, with `separator` (a tab or a comma)
// between fields and a line break (CR LF, CR or LF) after each record; a line break at the very
// end adds no record, and an empty text has none. A field that begins with a double quote runs
// to the next quote that is not doubled, and holds separators, line breaks and doubled quotes
// (one quote each) as its text; what follows that quote up to the next separator is taken as it
// stands. A quote that is never closed is an ordinary character, as are quotes inside a field
// that does not begin with one.
std::vector<DelimitedRecord> ReadDelimitedText(std::string_view text, char separator);

} // namespace cq
