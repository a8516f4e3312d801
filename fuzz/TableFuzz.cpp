// The input is read as a table size and then a sequence of edits on that table. After every
// edit the model holds its invariant and the table markup is well formed: tags balanced and
// nested as a table's are, every data row written once, every cell that is not covered written
// once, every line ended by CR LF.
#include "FuzzSupport.h"
#include "html/TableHtml.h"
#include "model/TableDocument.h"

#include <array>
#include <string>
#include <vector>

namespace {

using cq::fuzz::Require;

// Bytes taken from the front of the input; zero once it is used up.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::int32_t Int32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value = (value << 8) | Byte();
        }
        return static_cast<std::int32_t>(value);
    }
    // 1 to `count`.
    int Index(int count) { return 1 + Byte() % count; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Texts hold no angle brackets here, so every tag in the markup is the writer's own.
constexpr std::array<std::string_view, 6> kTexts = {"",      "a",     "表の見出し",
                                                    "&amp;", " x y ", "0123456789abcdef"};

std::string_view Text(Input& in) {
    return kTexts[in.Byte() % kTexts.size()];
}

// Walks the tags of the markup and checks their nesting; counts rows and cells.
struct MarkupCheck {
    int rows = 0;
    int cells = 0;

    void Check(const std::string& html, bool tagLower) {
        Require(html.size() >= 2 && html.ends_with("\r\n"), "the markup ends with CR LF");
        for (std::size_t i = 0; i < html.size(); ++i) {
            if (html[i] == '\n') {
                Require(i > 0 && html[i - 1] == '\r', "every line ends with CR LF");
            }
        }
        std::vector<std::string> open;
        for (std::size_t at = html.find('<'); at != std::string::npos;
             at = html.find('<', at + 1)) {
            const std::size_t end = html.find('>', at);
            Require(end != std::string::npos, "every tag is closed");
            const bool closing = html[at + 1] == '/';
            const std::size_t nameStart = at + (closing ? 2 : 1);
            const std::size_t nameEnd = html.find_first_of(" >", nameStart);
            std::string name = html.substr(nameStart, nameEnd - nameStart);
            for (char ch : name) {
                Require(tagLower ? (ch >= 'a' && ch <= 'z') : (ch >= 'A' && ch <= 'Z'),
                        "tag names are in the configured case");
            }
            for (char& ch : name) {
                ch = static_cast<char>(ch | 0x20);
            }
            if (closing) {
                Require(!open.empty() && open.back() == name, "end tags match their start tags");
                open.pop_back();
                continue;
            }
            const std::string parent = open.empty() ? "" : open.back();
            if (name == "table") {
                Require(parent.empty(), "one table at the top");
            } else if (name == "caption" || name == "col" || name == "thead" || name == "tfoot" ||
                       name == "tbody") {
                Require(parent == "table", "captions, columns and row groups are in the table");
            } else if (name == "tr") {
                Require(parent == "table" || parent == "thead" || parent == "tfoot" ||
                            parent == "tbody",
                        "rows are in the table or a row group");
                ++rows;
            } else if (name == "td" || name == "th") {
                Require(parent == "tr", "cells are in rows");
                ++cells;
            } else {
                Require(false, "only table elements are written");
            }
            if (name != "col") {
                open.push_back(name);
            }
        }
        Require(open.empty(), "every element is closed");
    }
};

void CheckTable(const cq::TableDocument& doc) {
    const std::string fault = cq::CheckModelInvariant(doc);
    Require(fault.empty(), fault);
    MarkupCheck markup;
    markup.Check(cq::BuildTableHtml(doc), doc.FTagLower);
    Require(markup.rows == doc.DataRowCount(), "every data row is written once");
    int written = 0;
    for (int r = 1; r <= doc.DataRowCount(); ++r) {
        for (int c = 1; c <= doc.DataColCount(); ++c) {
            written += doc.SGTable.Objects(c, r).SpanKind != cq::skCovered;
        }
    }
    Require(markup.cells == written, "every cell that is not covered is written once");
}

void Edit(cq::TableDocument& doc, Input& in) {
    const int cols = doc.DataColCount();
    const int rows = doc.DataRowCount();
    switch (in.Byte() % 8) {
    case 0: {
        const int c = in.Index(cols);
        const int r = in.Index(rows);
        doc.SGTable.SetCells(c, r, Text(in));
        break;
    }
    case 1: {
        cq::TCellAttribute& cell = doc.SGTable.Objects(in.Index(cols), in.Index(rows));
        cell.IsHeader = !cell.IsHeader;
        break;
    }
    case 2: {
        cq::TCellAttribute& cell = doc.SGTable.Objects(in.Index(cols), in.Index(rows));
        cell.HAlign = in.Byte();
        cell.VAlign = in.Byte();
        break;
    }
    case 3:
        doc.FColAttrs[static_cast<std::size_t>(in.Index(cols))] = in.Int32();
        break;
    case 4:
        doc.FRowAttrs[static_cast<std::size_t>(in.Index(rows))] = in.Int32();
        break;
    case 5:
        // Counts as the dialog keeps them and beyond, negative ones included.
        doc.FHeaderLines = static_cast<std::int8_t>(in.Byte());
        doc.FFooterLines = static_cast<std::int8_t>(in.Byte());
        break;
    case 6:
        doc.FBorder = in.Int32();
        doc.FFrame = in.Byte();
        doc.FRules = in.Byte();
        doc.FTableWidth = Text(in);
        break;
    case 7: {
        const std::uint8_t flags = in.Byte();
        doc.FTagLower = flags & 1;
        doc.FShortOutput = flags & 2;
        doc.FHtml4 = flags & 4;
        doc.FTableCaption = Text(in);
        doc.FTableSummary = Text(in);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    const std::uint8_t shape = in.Byte();
    cq::TableDocument doc;
    doc.SGTable.Reset(2 + shape % 5, 2 + (shape / 5) % 5);
    cq::InitTableModel(doc);
    CheckTable(doc);
    while (!in.Empty()) {
        Edit(doc, in);
        CheckTable(doc);
    }
    return 0;
}
