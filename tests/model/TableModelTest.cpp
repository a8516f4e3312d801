/*
 * Checks the basic rules of the table model: how two alignment values share one integer, what a
 * default cell record holds, and what InitTableModel leaves in a document. CheckModelInvariant
 * returns an empty string for a sound document and a non-empty one for a fault. The last test
 * first proves that its hand-built block passes, then breaks a new copy for each fault.
 */
#include "model/Alignment.h"
#include "model/ModelInvariant.h"
#include "model/TableDocument.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(Alignment, PackAndUnpack) {
    // The first value takes the low byte and the second the byte above it: 3 + 1 * 256 = 259.
    EXPECT_EQ(PackAlignPair(3, 1), 259);
    EXPECT_EQ(PackAlignPair(1, 1), 257);
    EXPECT_EQ(PackAlignPair(255, 255), 65535);
    EXPECT_EQ(UnpackAlignPair(259), (AlignPair{3, 1}));
    // Bits 16 to 31 are ignored.
    EXPECT_EQ(UnpackAlignPair(66051), (AlignPair{3, 2}));
    // -1 has all its bits set, so both bytes read as 255.
    EXPECT_EQ(UnpackAlignPair(-1), (AlignPair{255, 255}));
}

TEST(TableModel, FreshRecordIsPlainAndEmpty) {
    const CellRecord a;
    EXPECT_EQ(a.merge, MergeRole::plain);
    EXPECT_FALSE(a.header);
    // A plain cell has a span of 0 x 0, not 1 x 1.
    EXPECT_EQ(a.span.rows, 0);
    EXPECT_EQ(a.span.cols, 0);
    EXPECT_EQ(a.align, 0);
    EXPECT_EQ(a.valign, 0);
}

TEST(TableModel, InitialModelMatchesGridShape) {
    struct Case {
        int dataCols, dataRows;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{200, 1000}}) {
        TableDocument doc;
        // Set to a wrong value beforehand, so that the check for 0 below shows that InitTableModel
        // resets it.
        doc.headerRows = 5;
        // Index 0 is not a data cell, so 3 x 2 data cells need a grid of 4 x 3.
        doc.grid.Reset(c.dataCols + 1, c.dataRows + 1);
        InitTableModel(doc);
        EXPECT_EQ(doc.grid.ColCount(), c.dataCols + 1);
        EXPECT_EQ(doc.grid.RowCount(), c.dataRows + 1);
        EXPECT_EQ(doc.columnAlignments.size(), static_cast<std::size_t>(c.dataCols + 1));
        EXPECT_EQ(doc.rowAlignments.size(), static_cast<std::size_t>(c.dataRows + 1));
        EXPECT_EQ(doc.headerRows, 0);
        EXPECT_EQ(doc.footerRows, 0);
        EXPECT_EQ(CheckModelInvariant(doc), "");
        const CellRecord& last = doc.grid.Record(c.dataCols, c.dataRows);
        EXPECT_EQ(last.merge, MergeRole::plain);
        EXPECT_EQ(doc.grid.Text(c.dataCols, c.dataRows), "");
    }
}

// The invariant check is what the property and fuzz tests rely on, so it must see each fault.
TEST(TableModel, InvariantCheckFindsBrokenBlocksAndTextsThatAreNotUtf8) {
    auto makeDoc = [] {
        TableDocument doc;
        doc.grid.Reset(4, 4); // 3 x 3 data cells
        InitTableModel(doc);
        // A 2 x 2 block at origin (2, 2).
        doc.grid.Record(2, 2) = {MergeRole::origin, false, 0, 0, 2, 2};
        // In a covered record the last two numbers name the origin cell; in the origin's record
        // they give the span.
        for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 3}}) {
            doc.grid.Record(c, r) = {MergeRole::covered, false, 0, 0, 2, 2};
        }
        return doc;
    };
    // Without this sound case, a check that rejected everything would pass the fault cases too.
    TableDocument wellFormed = makeDoc();
    wellFormed.grid.SetText(3, 1, "表 \xF0\x9F\x98\x80 &amp;");
    wellFormed.caption = "\xC3\xA9";
    EXPECT_EQ(CheckModelInvariant(wellFormed), "");

    struct Case {
        const char* fault;
        void (*breakIt)(TableDocument&);
    };
    // The origin at row 2 with 3 rows would reach row 4, while the last index is 3. The bytes E8
    // A1 begin a character of three bytes.
    const Case cases[] = {
        {"covered cell names a plain cell",
         [](TableDocument& d) { d.grid.Record(1, 1) = {MergeRole::covered, false, 0, 0, 1, 3}; }},
        {"covered cell names another covered cell",
         [](TableDocument& d) { d.grid.Record(3, 3).origin.col = 3; }},
        {"block cell left plain",
         [](TableDocument& d) { d.grid.Record(3, 3).merge = MergeRole::plain; }},
        {"origin reaching outside the grid",
         [](TableDocument& d) { d.grid.Record(2, 2).span.rows = 3; }},
        {"overlapping origin",
         [](TableDocument& d) { d.grid.Record(1, 1) = {MergeRole::origin, false, 0, 0, 2, 2}; }},
        {"list entry missing", [](TableDocument& d) { d.rowAlignments.pop_back(); }},
        {"entry 0 set", [](TableDocument& d) { d.columnAlignments[0] = 1; }},
        {"unknown span kind",
         [](TableDocument& d) { d.grid.Record(1, 1).merge = static_cast<MergeRole>(3); }},
        {"cell text cut inside a character",
         [](TableDocument& d) { d.grid.SetText(3, 1, "\xE8\xA1"); }},
        {"surrogate in the connection text",
         [](TableDocument& d) { d.coveredCellText = "[\xED\xA0\x80]"; }},
        {"byte FF in the caption", [](TableDocument& d) { d.caption = "a\xFF"; }},
        {"overlong form in the summary", [](TableDocument& d) { d.summary = "\xC0\xAF"; }},
        {"continuation byte alone in the width", [](TableDocument& d) { d.width = "50\x80"; }},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one fault cannot hide behind another.
        TableDocument doc = makeDoc();
        c.breakIt(doc);
        EXPECT_NE(CheckModelInvariant(doc), "") << c.fault;
    }
}

} // namespace
} // namespace cq
