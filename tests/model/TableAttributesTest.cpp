#include "model/TableAttributes.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(TableAttributes, LoadedCountsFitTheDataRowsTogether) {
    struct Case {
        int dataRows;
        HeadFootCounts stored;
        HeadFootCounts shown;
    };
    const Case cases[] = {
        {4, {0, 0}, {0, 0}}, {4, {2, 2}, {2, 2}}, {4, {0, 4}, {0, 3}},
        {4, {3, 3}, {3, 1}}, {3, {5, 0}, {2, 0}}, {1, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        const HeadFootCounts shown = CountsAtShow(c.dataRows, c.stored);
        EXPECT_EQ(shown, c.shown) << c.dataRows << " rows, " << c.stored.header << " + "
                                  << c.stored.footer;
        EXPECT_LE(shown.header, CountMaximumAtShow(c.dataRows, shown.footer));
        EXPECT_LE(shown.footer, CountMaximumAtShow(c.dataRows, shown.header));
    }
}

TEST(TableAttributes, CodesOutsideTheListsAreNotSpecified) {
    EXPECT_EQ(CodeInList(8, kFrameItems.size()), 8);
    EXPECT_EQ(CodeInList(9, kFrameItems.size()), 0);
    EXPECT_EQ(CodeInList(5, kRulesItems.size()), 5);
    EXPECT_EQ(CodeInList(255, kRulesItems.size()), 0);
}

} // namespace
} // namespace cq
