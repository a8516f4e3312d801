/*
 * Splits delimited text with one cursor that only moves forward, and writes fields in the same
 * quoting. Next tries ReadQuoted at an opening quote and otherwise scans plainly, then consumes
 * one separator or line break, so the cursor rests where the next field begins. ReadDelimitedText
 * groups fields into records by endsRecord and copies each one, since a view may point into the
 * buffer that ReadQuoted reuses.
 */
#include "text/DelimitedText.h"

namespace cq {

bool DelimitedFields::ReadQuoted(std::string_view& text) {
    const std::size_t open = pos_;
    std::size_t close = text_.find('"', open + 1);
    bool doubled = false;
    // Doubled quotes are skipped as pairs: in "a""b" the search stops at index 2, sees the quote
    // at 3, resumes at 4 and closes at 5.
    while (close != std::string_view::npos && close + 1 < text_.size() && text_[close + 1] == '"') {
        doubled = true;
        close = text_.find('"', close + 2);
    }
    if (close == std::string_view::npos) {
        return false;
    }
    const std::size_t end = FieldEnd(close + 1);
    if (!doubled && end == close + 1) {
        text = text_.substr(open + 1, close - open - 1);
    } else {
        unquoted_.clear();
        for (std::size_t i = open + 1; i < close; ++i) {
            unquoted_.push_back(text_[i]);
            // Quotes before the closing one come only in pairs, so this extra step passes over the
            // second of each.
            i += text_[i] == '"';
        }
        unquoted_.append(text_.substr(close + 1, end - close - 1));
        text = unquoted_;
    }
    pos_ = end;
    return true;
}

std::optional<DelimitedFields::Field> DelimitedFields::Next() {
    std::optional<Field> next;
    // After a separator one more field is due even at the end of the text: "a," gives "a" and then
    // an empty field.
    if (recordStarts_ && pos_ >= text_.size()) {
        return next;
    }
    Field& field = next.emplace();
    if (pos_ >= text_.size() || text_[pos_] != '"' || !ReadQuoted(field.text)) {
        const std::size_t end = FieldEnd(pos_);
        field.text = text_.substr(pos_, end - pos_);
        pos_ = end;
    }
    if (pos_ < text_.size() && text_[pos_] == separator_) {
        ++pos_;
    } else {
        field.endsRecord = true;
        if (pos_ < text_.size()) {
            pos_ +=
                text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n' ? 2 : 1;
        }
    }
    recordStarts_ = field.endsRecord;
    return next;
}

std::vector<DelimitedRecord> ReadDelimitedText(std::string_view text, char separator) {
    std::vector<DelimitedRecord> records;
    DelimitedFields fields(text, separator);
    bool recordStarts = true;
    while (const std::optional<DelimitedFields::Field> field = fields.Next()) {
        if (recordStarts) {
            records.emplace_back();
        }
        records.back().emplace_back(field->text);
        recordStarts = field->endsRecord;
    }
    return records;
}

void AppendDelimitedField(std::string& out, std::string_view field, char separator) {
    const char quoted[] = {separator, '\r', '\n', '"'};
    if (field.find_first_of(std::string_view(quoted, sizeof quoted)) == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"') {
            out += '"';
        }
        out += c;
    }
    out += '"';
}

} // namespace cq
