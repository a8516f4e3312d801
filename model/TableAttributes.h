#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cq {

// The table-wide fields that the table attribute dialog edits, in the order it stores them.
struct TableAttributes {
    std::string caption;
    bool oneLineRows = true;
    std::int32_t headerRows = 0;
    std::int32_t footerRows = 0;
    std::string summary;
    std::int32_t border = 0;
    std::string width;
    std::uint8_t frame = 0;
    std::uint8_t rules = 0;

    friend bool operator==(const TableAttributes&, const TableAttributes&) = default;
};

// Frame codes 0-8 and rules codes 0-5 are the item indexes of these lists.
inline constexpr std::array<std::string_view, 9> kFrameItems = {
    "無指定", "なし", "上のみ", "下のみ", "上下", "左と上下", "右と上下", "左右", "四方"};
inline constexpr std::array<std::string_view, 6> kRulesItems = {
    "無指定", "なし", "ｸﾞﾙｰﾌﾟ間に線引き", "行間", "列間", "格子状"};

inline constexpr int kBorderMax = 100;

// A code the settings file gave that names no item of its list counts as 0, not specified.
constexpr std::uint8_t CodeInList(std::uint8_t code, std::size_t itemCount) {
    return code < itemCount ? code : 0;
}

// The number of header rows and of footer rows. Together they never exceed the data rows.
struct HeadFootCounts {
    int header = 0;
    int footer = 0;
    friend bool operator==(const HeadFootCounts&, const HeadFootCounts&) = default;
};

// While a count is being edited, the other count may reach the data rows less this one.
constexpr int CountMaximumBeside(int dataRows, int otherCount) {
    return dataRows - otherCount;
}

} // namespace cq
