/*
 * Turns a table document into HTML text, as single fragments or as a whole table. The fragment
 * functions hand a small callback to Written, which runs it on a MarkupWriter over a local buffer
 * and returns the result as a string. The whole-table functions that take a buffer empty it first,
 * let the writer or the HTML5 builder fill it, and return a view into it.
 */
#include "html/TableHtml.h"

#include "html/Html5Layout.h"
#include "html/Html5Markup.h"
#include "html/MarkupWriter.h"

#include <algorithm>

namespace cq {

namespace {

// The writer sets the buffer's size when it ends, before the text is taken.
template <typename Write> std::string Written(bool lowerCaseTags, Write write) {
    MarkupBuffer text;
    {
        // The inner block ends the writer's life before View is called: its destructor sets the
        // buffer's size, so without the block the text would be read too early.
        MarkupWriter writer(text, lowerCaseTags);
        write(writer);
    }
    return std::string(text.View());
}

} // namespace

std::string AlignAttribute(std::uint8_t code, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.AlignAttribute(code); });
}

std::string VAlignAttribute(std::uint8_t code, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.VAlignAttribute(code); });
}

std::string FrameAttribute(std::uint8_t code, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.FrameAttribute(code); });
}

std::string RulesAttribute(std::uint8_t code, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.RulesAttribute(code); });
}

std::string ColumnElement(std::int32_t pair, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.ColumnElement(pair); });
}

std::string RowOpenTag(std::int32_t pair, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.RowOpenTag(pair); });
}

std::string CellMarkup(const TableDocument& doc, int col, int row, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.CellMarkup(doc, col, row); });
}

void AppendRowMarkup(const TableDocument& doc, std::string& lines, int row, bool lowerCaseTags) {
    lines += Written(lowerCaseTags, [&](MarkupWriter& w) { w.AppendRowMarkup(doc, row); });
}

std::string BuildTableMarkup(const TableDocument& doc, const MarkupOptions& output) {
    MarkupBuffer buffer;
    // The string copies the view's text while the local buffer still exists.
    return std::string(BuildTableMarkup(doc, output, buffer));
}

std::string_view BuildTableMarkup(const TableDocument& doc, const MarkupOptions& output,
                                  MarkupBuffer& buffer) {
    // The writer begins at the buffer's size, so without this the new table would follow the old
    // text.
    buffer.SetSize(0);
    if (output.form == HtmlForm::html5) {
        AppendHtml5Table(doc, output.lowerCaseTags, output.html5Style, output.html5Headers, buffer);
    } else {
        // The unnamed writer is destroyed at the end of this statement, which sets the size that
        // View reads below.
        MarkupWriter(buffer, output.lowerCaseTags).TableHtml(doc, output.form == HtmlForm::html4);
    }
    return buffer.View();
}

std::string_view BuildTableFileMarkup(const TableDocument& doc, bool lowerCaseTags,
                                      MarkupBuffer& buffer) {
    buffer.SetSize(0);
    MarkupWriter(buffer, lowerCaseTags).TableHtml(doc, true);
    return buffer.View();
}

RowGroups SplitRowGroups(const TableDocument& doc) {
    const int dataRows = doc.DataRowCount();
    const int head = std::clamp(doc.headerRows, 0, dataRows);
    // With 5 data rows, 4 header rows and 3 footer rows the head gets 4, the foot min(3, 1) = 1
    // and the body none. Negative counts become 0.
    const int foot = std::clamp(doc.footerRows, 0, dataRows - head);
    return {head, foot};
}

std::vector<GridRect> BlocksAcrossRowGroups(const TableDocument& doc) {
    return Html5Layout(doc).CutBlocks();
}

bool BlockCrossesRowGroups(const TableDocument& doc) {
    return !BlocksAcrossRowGroups(doc).empty();
}

std::string BuildTableFileMarkup(const TableDocument& doc, bool lowerCaseTags) {
    return Written(lowerCaseTags, [&](MarkupWriter& w) { w.TableHtml(doc, true); });
}

} // namespace cq
