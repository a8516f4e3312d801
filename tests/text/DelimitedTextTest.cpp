/*
 * Checks splitting delimited text into records and writing fields that survive the way back. The
 * first test compares the records read from a table of texts; the second joins written fields into
 * one record and reads it with the same separator, so it relies on the reader too.
 */
#include "text/DelimitedText.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using Records = std::vector<DelimitedRecord>;

TEST(DelimitedText, ReadsFieldsAsSpreadsheetsWriteThem) {
    const struct {
        const char* what;
        std::string text;
        char separator;
        Records expected;
    } cases[] = {
        {"empty text", "", '\t', {}},
        {"tabs and line breaks of each kind",
         "a\tb\r\nc\td\re\tf\ng",
         '\t',
         {{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g"}}},
        {"a trailing line break adds no record", "a\tb\r\n", '\t', {{"a", "b"}}},
        {"a blank line is one empty field", "a\n\nb\n", '\t', {{"a"}, {""}, {"b"}}},
        {"empty fields", "\t\ta\t\n", '\t', {{"", "", "a", ""}}},
        {"quoted fields hold tabs, line breaks and doubled quotes",
         "\"x\ty\"\t\"one\r\ntwo\"\t\"say \"\"hi\"\"\"\n",
         '\t',
         {{"x\ty", "one\r\ntwo", "say \"hi\""}}},
        {"commas", "1,\"2,5\",3\r\n", ',', {{"1", "2,5", "3"}}},
        {"a quoted empty field", "\"\"\tb", '\t', {{"", "b"}}},
        {"quotes inside an unquoted field stay",
         "5\" disk\ta\"b\"",
         '\t',
         {{"5\" disk", "a\"b\""}}},
        {"text after a closing quote is kept", "\"ab\"cd\te", '\t', {{"abcd", "e"}}},
        {"a quote never closed is an ordinary character",
         "\"open\tx\ny",
         '\t',
         {{"\"open", "x"}, {"y"}}},
        {"a tab in a comma-separated file is text", "a\tb,c", ',', {{"a\tb", "c"}}},
    };
    for (const auto& c : cases) {
        // A mismatch doesn't stop the loop, so the text in what tells which case failed.
        EXPECT_EQ(ReadDelimitedText(c.text, c.separator), c.expected) << c.what;
    }
}

// Written fields read back as they were, quoted only where they must be.
TEST(DelimitedText, WritesFieldsAsSpreadsheetsReadThem) {
    // One field holds a tab and another a comma, so with either separator some field has to be
    // quoted to stay whole.
    const std::vector<std::string> fields = {
        "plain", "x\ty", "one\r\ntwo", "say \"hi\"", "5\" disk", "", "a,b", "\"", "last\n"};
    for (const char separator : {'\t', ','}) {
        std::string text;
        for (const std::string& field : fields) {
            AppendDelimitedField(text, field, separator);
            text += separator;
        }
        // The separator after the last field becomes the line break that ends the record, so the
        // nine fields read back as one record.
        text.back() = '\n';
        EXPECT_EQ(ReadDelimitedText(text, separator), (std::vector<DelimitedRecord>{fields}));
    }
    std::string written;
    AppendDelimitedField(written, "a,b", '\t');
    AppendDelimitedField(written, "say \"hi\"", '\t');
    // With a tab as separator the comma needs no quotes. The two fields touch because appending
    // adds no separator; the caller has to.
    EXPECT_EQ(written, "a,b\"say \"\"hi\"\"\"");
}

} // namespace
} // namespace cq
