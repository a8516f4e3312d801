#pragma once

#include "model/CellTexts.h"
#include "model/GridRect.h"
#include "model/TableDocument.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cq {

// What a cell's text is searched as: its markup as stored, or its text as a reader sees it (see
// import/ReadableText.h), line breaks as "\n".
enum class SearchedText : std::uint8_t { markup, readersText };

struct SearchQuery {
    std::string text; // UTF-8, not empty
    // Without it, letters match in either case: the Latin letters of ASCII and their full-width
    // forms, those of Latin-1, Greek and Cyrillic.
    bool matchCase = false;
    // The cell's whole text is the query's, else the query stands anywhere in it.
    bool wholeCell = false;
    SearchedText over = SearchedText::markup;
};

// Finds a query in cell texts. Covered cells are never given to it; their connection text is no
// text of the table.
class CellMatcher {
public:
    explicit CellMatcher(const SearchQuery& query);

    // Whether the cell text holds the query.
    bool Matches(std::string_view cellText);

    // The cell text with every match replaced by `replacement`, left to right, matches not
    // overlapping, and the number replaced; nothing when it holds none. Over the markup the
    // replacement is markup as typed. Over a reader's text it is plain text, written as a
    // plain-text field is (see import/CellText.h), and only a cell that a reader sees as it
    // stands, or whose markup is just the plain-text form of what a reader sees, is replaced: for
    // any other (tags, references, blanks that a browser runs together) `kept` is set and nothing
    // is replaced, so that no markup is lost.
    struct Replaced {
        std::string text;
        int count = 0;
    };
    std::optional<Replaced> Replace(std::string_view cellText, std::string_view replacement,
                                    bool lowerCaseTags, bool& kept);

private:
    // What is searched of a cell text: the text itself, or what a reader sees of it; valid until
    // the next call.
    std::string_view Source(std::string_view cellText);
    // That text folded when case does not count.
    std::string_view Searched(std::string_view source);
    // Where the next match starts at `from` or after it in `searched`, npos when none.
    std::size_t Next(std::string_view searched, std::size_t from) const;

    SearchQuery query_;
    std::string needle_;
    std::string readers_;
    std::string folded_;
};

enum class SearchDirection : std::uint8_t { next, previous };

struct FoundCell {
    int c = 1;
    int r = 1;
    bool wrapped = false; // the search went past the area's end (its start, searching back)
};

// The cell after cell (c, r) in `area`, row by row and left to right (before it, searching
// back), whose text holds the query. Past the area's end the search goes on from its start, and
// cell (c, r) comes last. From a cell outside the area the search starts at the area's first cell
// (its last, searching back). Covered cells are passed over.
std::optional<FoundCell> FindCell(const TableDocument& doc, const SearchQuery& query,
                                  const GridRect& area, int c, int r, SearchDirection direction);

// Every match in the cells of `area` replaced (see CellMatcher::Replace), as the new texts of the
// cells that change, row by row; `count` matches in all, `kept` cells that held a reader's match
// and were left as they are.
struct Replacement {
    std::vector<PlacedText> texts;
    int count = 0;
    int kept = 0;
};
Replacement ReplaceInCells(const TableDocument& doc, const SearchQuery& query,
                           std::string_view replacement, bool lowerCaseTags, const GridRect& area);

} // namespace cq
