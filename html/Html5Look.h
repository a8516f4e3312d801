#pragma once

#include "html/Html5Style.h"
#include "model/TableDocument.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace cq {

// The rules value of lines between the row groups and the column groups.
inline constexpr std::uint8_t kRulesGroups = 2;

// Whether `code` names an entry of a list of `count` (entry 0 is none).
inline constexpr bool InList(std::uint8_t code, std::size_t count) {
    return code >= 1 && code < count;
}

// The fragment `code` names in `list`, the empty first one for a code past it.
template <std::size_t N>
const StyleFragment& ByCode(const std::array<StyleFragment, N>& list, std::uint8_t code) {
    return list[code < N ? code : 0];
}

// The fragments one element takes, in their order; empty fragments are left out.
class Html5Look {
public:
    void Add(const StyleFragment& fragment) {
        if (!fragment.declarations.empty()) {
            fragments_[count_++] = &fragment;
        }
    }
    bool Empty() const { return count_ == 0; }
    const StyleFragment* const* begin() const { return fragments_.data(); }
    const StyleFragment* const* end() const { return fragments_.data() + count_; }

private:
    std::array<const StyleFragment*, 4> fragments_{};
    std::size_t count_ = 0;
};

// Everything of the table that is the same for each of its rows and cells.
struct Html5TableLook {
    explicit Html5TableLook(const TableDocument& doc);

    Html5Look cells;
    Html5Look groups;
};

// The CSS length or percentage that a browser draws for `width` as a table's width attribute,
// or the empty text where it draws none. A browser reads the attribute as a dimension value:
// blanks, then digits, then a fraction (a point and any digits) and then `%` for a percentage
// (`2.%` is 2 percent); whatever follows is ignored, and a text that does not begin with a digit
// or whose number is 0 gives no width. The number is written without its leading and its fraction's
// trailing zeros.
std::string CssWidth(std::string_view width);

} // namespace cq
