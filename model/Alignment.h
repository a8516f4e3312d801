#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace cq {

// Horizontal codes: 0 none, 1 left, 2 center, 3 right, 4 justify.
// Vertical codes:   0 none, 1 top, 2 middle, 3 bottom, 4 baseline.
// The codes are the item indexes of the alignment drop-down lists.
inline constexpr std::array<std::string_view, 5> kHorizontalAlignItems = {
    "無指定", "左寄せ", "中央寄せ", "右寄せ", "均等"};
inline constexpr std::array<std::string_view, 5> kVerticalAlignItems = {
    "無指定", "上寄せ", "中央寄せ", "下寄せ", "ﾍﾞｰｽﾗｲﾝ"};

struct AlignPair {
    std::uint8_t h = 0;
    std::uint8_t v = 0;
    friend bool operator==(AlignPair, AlignPair) = default;
};

// One row's or column's alignment: horizontal code in bits 0-7, vertical code in bits 8-15.
constexpr std::int32_t PackAlignPair(std::uint8_t h, std::uint8_t v) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(v) << 8) | h);
}

constexpr AlignPair UnpackAlignPair(std::int32_t pair) {
    const auto bits = static_cast<std::uint32_t>(pair);
    return {static_cast<std::uint8_t>(bits & 255u), static_cast<std::uint8_t>((bits >> 8) & 255u)};
}

} // namespace cq
