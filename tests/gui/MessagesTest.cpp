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

// Each limit the table reader reached is named with its value; a cancel says nothing.
TEST(Messages, ReaderFailuresNameTheLimitReached) {
    ReaderLimits limits;
    limits.memoryBytes = std::size_t{512} << 20;
    limits.cpuSeconds = 7;
    limits.wait = std::chrono::milliseconds(9000);
    const struct {
        ReaderOutcome outcome;
        const char* text;
    } cases[] = {
        {{{}, ReaderFailure::memoryLimit, 0, false},
         "ﾒﾓﾘの上限 (512 MiB) を超えたため読み込みを中止しました"},
        {{{}, ReaderFailure::timeLimit, 0, false},
         "処理時間の上限 (7 秒) を超えたため読み込みを中止しました"},
        {{{}, ReaderFailure::waitLimit, 0, false},
         "待ち時間の上限 (9 秒) を超えたため読み込みを中止しました"},
        {{{}, ReaderFailure::crashed, 11, true}, "表を読み込むﾌﾟﾛｾｽが異常終了しました (ｼｸﾞﾅﾙ 11)"},
        {{{}, ReaderFailure::crashed, 2, false},
         "表を読み込むﾌﾟﾛｾｽが異常終了しました (終了ｺｰﾄﾞ 2)"},
        {{{}, ReaderFailure::badAnswer, 0, false}, "表を読み込むﾌﾟﾛｾｽの結果が正しくありません"},
        {{{}, ReaderFailure::cancelled, 0, false}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReaderFailedText(c.outcome, limits), QString::fromUtf8(c.text)) << c.text;
    }
}

} // namespace
} // namespace cq
