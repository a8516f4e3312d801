#include "model/Alignment.h"
#include "model/ModelInvariant.h"
#include "model/TableDocument.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(Alignment, PackAndUnpack) {
    EXPECT_EQ(PackAlign(3, 1), 259);
    EXPECT_EQ(PackAlign(1, 1), 257);
    EXPECT_EQ(PackAlign(255, 255), 65535);
    EXPECT_EQ(UnpackAlign(259), (AlignPair{3, 1}));
    // Bits 16 to 31 are ignored.
    EXPECT_EQ(UnpackAlign(66051), (AlignPair{3, 2}));
    EXPECT_EQ(UnpackAlign(-1), (AlignPair{255, 255}));
}

TEST(TableModel, FreshRecordIsPlainAndEmpty) {
    const TCellAttribute a;
    EXPECT_EQ(a.SpanKind, skNormal);
    EXPECT_FALSE(a.IsHeader);
    EXPECT_EQ(a.RowSpan, 0);
    EXPECT_EQ(a.ColSpan, 0);
    EXPECT_EQ(a.HAlign, 0);
    EXPECT_EQ(a.VAlign, 0);
}

TEST(TableModel, InitialModelMatchesGridShape) {
    struct Case {
        int dataCols, dataRows;
    };
    for (const Case c : {Case{1, 1}, Case{3, 2}, Case{200, 1000}}) {
        TableDocument doc;
        doc.FHeaderLines = 5;
        doc.SGTable.Reset(c.dataCols + 1, c.dataRows + 1);
        InitTableModel(doc);
        EXPECT_EQ(doc.SGTable.ColCount(), c.dataCols + 1);
        EXPECT_EQ(doc.SGTable.RowCount(), c.dataRows + 1);
        EXPECT_EQ(doc.FColAttrs.size(), static_cast<std::size_t>(c.dataCols + 1));
        EXPECT_EQ(doc.FRowAttrs.size(), static_cast<std::size_t>(c.dataRows + 1));
        EXPECT_EQ(doc.FHeaderLines, 0);
        EXPECT_EQ(doc.FFooterLines, 0);
        EXPECT_EQ(CheckModelInvariant(doc), "");
        const TCellAttribute& last = doc.SGTable.Objects(c.dataCols, c.dataRows);
        EXPECT_EQ(last.SpanKind, skNormal);
        EXPECT_EQ(doc.SGTable.Cells(c.dataCols, c.dataRows), "");
    }
}

// The invariant check is what the property and fuzz tests rely on, so it must see each fault.
TEST(TableModel, InvariantCheckFindsBrokenBlocks) {
    auto makeDoc = [] {
        TableDocument doc;
        doc.SGTable.Reset(4, 4); // 3 x 3 data cells
        InitTableModel(doc);
        // A 2 x 2 block at origin (2, 2).
        doc.SGTable.Objects(2, 2) = {skOrigin, false, 0, 0, 2, 2};
        for (auto [c, r] : {std::pair{3, 2}, {2, 3}, {3, 3}}) {
            doc.SGTable.Objects(c, r) = {skCovered, false, 0, 0, 2, 2};
        }
        return doc;
    };
    EXPECT_EQ(CheckModelInvariant(makeDoc()), "");

    struct Case {
        const char* fault;
        void (*breakIt)(TableDocument&);
    };
    const Case cases[] = {
        {"covered cell names a plain cell",
         [](TableDocument& d) { d.SGTable.Objects(1, 1) = {skCovered, false, 0, 0, 1, 3}; }},
        {"covered cell names another covered cell",
         [](TableDocument& d) { d.SGTable.Objects(3, 3).ColSpan = 3; }},
        {"block cell left plain",
         [](TableDocument& d) { d.SGTable.Objects(3, 3).SpanKind = skNormal; }},
        {"origin reaching outside the grid",
         [](TableDocument& d) { d.SGTable.Objects(2, 2).RowSpan = 3; }},
        {"overlapping origin",
         [](TableDocument& d) { d.SGTable.Objects(1, 1) = {skOrigin, false, 0, 0, 2, 2}; }},
        {"list entry missing", [](TableDocument& d) { d.FRowAttrs.pop_back(); }},
        {"entry 0 set", [](TableDocument& d) { d.FColAttrs[0] = 1; }},
        {"unknown span kind", [](TableDocument& d) { d.SGTable.Objects(1, 1).SpanKind = 3; }},
    };
    for (const Case& c : cases) {
        TableDocument doc = makeDoc();
        c.breakIt(doc);
        EXPECT_NE(CheckModelInvariant(doc), "") << c.fault;
    }
}

} // namespace
} // namespace cq
