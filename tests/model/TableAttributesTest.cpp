/*
 * Checks that CodeInList returns a code up to the list's size as it is and 0 for higher ones.
 */
#include "model/TableAttributes.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

TEST(TableAttributes, CodesOutsideTheListsAreNotSpecified) {
    EXPECT_EQ(CodeInList(8, kFrameItems.size()), 8);
    EXPECT_EQ(CodeInList(9, kFrameItems.size()), 0);
    EXPECT_EQ(CodeInList(5, kRulesItems.size()), 5);
    EXPECT_EQ(CodeInList(255, kRulesItems.size()), 0);
}

} // namespace
} // namespace cq
