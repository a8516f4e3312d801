#pragma once

// The grid of slots a browser draws a table's cells on, written plainly and apart from the
// importer's layout, so that the import fuzz target can hold the two against each other. Each
// row group is laid out on a grid of its own rows, slot by slot: a cell takes the first slot of
// its row that nothing holds, spreads right until its column span ends or a slot held from above
// stops it, and holds every slot of its span, reached or not, for the rows it spans within its
// group; the cells after it in the row begin after its whole span.
#include "import/HtmlTree.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cq::fuzz {

struct DrawnCell {
    int x = 0; // the top-left slot, counted from 0
    int y = 0;
    int width = 1;
    int height = 1;
};

struct DrawnLayout {
    bool tooLarge = false;
    int width = 0;
    int height = 0;
    std::vector<DrawnCell> cells; // in document order within the groups as drawn
};

// A span attribute by the rules for parsing non-negative integers: blanks, an optional sign,
// then digits; `fallback` when the attribute is absent, gives no number or is negative, 1 when
// the number is below `lowest`, at most `highest`.
inline int DrawnSpan(const GumboNode& cell, const char* name, int lowest, int highest) {
    const GumboVector& attributes = cell.v.element.attributes;
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        if (std::string_view(attribute->name) != name) {
            continue;
        }
        std::string_view value = attribute->value;
        while (!value.empty() &&
               std::string_view(" \t\n\f\r").find(value.front()) != std::string_view::npos) {
            value.remove_prefix(1);
        }
        bool negative = false;
        if (!value.empty() && (value.front() == '-' || value.front() == '+')) {
            negative = value.front() == '-';
            value.remove_prefix(1);
        }
        if (value.empty() || value.front() < '0' || value.front() > '9') {
            return 1;
        }
        long long number = 0;
        for (const char ch : value) {
            if (ch < '0' || ch > '9') {
                break;
            }
            number = std::min(number * 10 + (ch - '0'), 1LL << 40);
        }
        if (negative && number != 0) {
            return 1;
        }
        return number < lowest ? 1 : static_cast<int>(std::min<long long>(number, highest));
    }
    return 1;
}

inline DrawnLayout LayOutAsDrawn(const GumboNode& table, int maxWidth, int maxHeight) {
    // The first head group is drawn first and the first foot group last; every other group,
    // further heads and feet among them, is a body in its place.
    std::vector<const GumboNode*> groups;
    const GumboNode* head = nullptr;
    const GumboNode* foot = nullptr;
    for (const GumboNode* child : Children(table)) {
        if (IsElement(*child, GUMBO_TAG_THEAD) && !head) {
            head = child;
        } else if (IsElement(*child, GUMBO_TAG_TFOOT) && !foot) {
            foot = child;
        } else if (IsElement(*child, GUMBO_TAG_THEAD) || IsElement(*child, GUMBO_TAG_TBODY) ||
                   IsElement(*child, GUMBO_TAG_TFOOT)) {
            groups.push_back(child);
        }
    }
    if (head) {
        groups.insert(groups.begin(), head);
    }
    if (foot) {
        groups.push_back(foot);
    }

    DrawnLayout layout;
    for (const GumboNode* group : groups) {
        std::vector<const GumboNode*> rows;
        for (const GumboNode* child : Children(*group)) {
            if (IsElement(*child, GUMBO_TAG_TR)) {
                rows.push_back(child);
            }
        }
        const int groupRows = static_cast<int>(rows.size());
        // held[r][x]: slot x of the group's row r is taken by a cell or by a span that reaches it.
        std::vector<std::vector<bool>> held(rows.size());
        const auto Held = [&](int r, int x) {
            const std::vector<bool>& row = held[static_cast<std::size_t>(r)];
            return static_cast<std::size_t>(x) < row.size() && row[static_cast<std::size_t>(x)];
        };
        for (int r = 0; r < groupRows; ++r) {
            if (layout.height == maxHeight) {
                layout.tooLarge = true;
                return layout;
            }
            const int y = layout.height++;
            int x = 0;
            for (const GumboNode* cell : Children(*rows[static_cast<std::size_t>(r)])) {
                if (!IsElement(*cell, GUMBO_TAG_TD) && !IsElement(*cell, GUMBO_TAG_TH)) {
                    continue;
                }
                const int colSpan = DrawnSpan(*cell, "colspan", 1, 1000);
                const int rowSpan = DrawnSpan(*cell, "rowspan", 0, 65534);
                while (Held(r, x)) {
                    ++x;
                }
                if (x + colSpan > maxWidth) {
                    layout.tooLarge = true;
                    return layout;
                }
                int reached = 1;
                while (reached < colSpan && !Held(r, x + reached)) {
                    ++reached;
                }
                const int height = rowSpan == 0 ? groupRows - r : std::min(rowSpan, groupRows - r);
                for (int rr = r; rr < r + height; ++rr) {
                    std::vector<bool>& row = held[static_cast<std::size_t>(rr)];
                    row.resize(std::max(row.size(), static_cast<std::size_t>(x + colSpan)), false);
                    std::fill(row.begin() + x, row.begin() + x + colSpan, true);
                }
                layout.cells.push_back({x, y, reached, height});
                x += colSpan;
                layout.width = std::max(layout.width, x);
            }
        }
    }
    return layout;
}

} // namespace cq::fuzz
