#include "app/Messages.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

// Every number the core hands over is written in full, in its own place in the text.
TEST(Messages, NumbersFromTheCoreTakeTheirPlaces) {
    EXPECT_EQ(RowMoveRefusedText(4, GridRect{3, 3, 4, 4}),
              QStringLiteral("行 4 は連結ｾﾙ 3,3 - 4,4 を分けるため移動できません"));
    EXPECT_EQ(ColumnMoveRefusedText(2, GridRect{2, 1, 3, 1}),
              QStringLiteral("列 2 は連結ｾﾙ 2,1 - 3,1 を分けるため移動できません"));
    EXPECT_EQ(JoinedCellText(JoinedCell{12, 11, 9, 10}),
              QStringLiteral("ｾﾙ 12,11 は 9,10 と連結されています"));
}

} // namespace
} // namespace cq
