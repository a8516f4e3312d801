#pragma once

#include "text/ByteFinder.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// Reads fields and records as spreadsheets write them, with `separator` (a tab or a comma)
// between fields and a line break (CR LF, CR or LF) after each record; a line break at the very
// end adds no record, and an empty text has none. A field that begins with a double quote runs
// to the next quote that is not doubled, and holds separators, line breaks and doubled quotes
// (one quote each) as its text; what follows that quote up to the next separator is taken as it
// stands. A quote that is never closed is an ordinary character, as are quotes inside a field
// that does not begin with one.
//
// The fields come one at a time, in order; a field is copied only when quotes have to be taken
// out of it.
class DelimitedFields {
public:
    struct Field {
        std::string_view text; // valid until the next field is read
        bool endsRecord = false;
    };

    DelimitedFields(std::string_view text, char separator)
        : text_(text), separator_(separator), fieldEnds_({separator, '\r', '\n'}) {}

    // The next field, or nothing once the text is read.
    std::optional<Field> Next();
    // Where the next field begins in the text.
    std::size_t Position() const { return pos_; }

private:
    // The end of the unquoted bytes from `from` on.
    std::size_t FieldEnd(std::size_t from) const { return fieldEnds_.Find(text_, from); }
    // Reads the quoted field at `pos_` into `text`; false, reading nothing, when no quote
    // closes it.
    bool ReadQuoted(std::string_view& text);

    std::string_view text_;
    char separator_;
    ByteFinder<3> fieldEnds_;
    std::size_t pos_ = 0;
    bool recordStarts_ = true;
    std::string unquoted_; // a quoted field's text when it differs from its bytes
};

using DelimitedRecord = std::vector<std::string>;

// Every record of the text, each with its fields, as `DelimitedFields` reads them.
std::vector<DelimitedRecord> ReadDelimitedText(std::string_view text, char separator);

// Appends `field` as spreadsheets write it, for DelimitedFields to read back: as it stands, or,
// when it holds the separator, a line break or a double quote, between double quotes with each
// of its quotes doubled.
void AppendDelimitedField(std::string& out, std::string_view field, char separator);

} // namespace cq
