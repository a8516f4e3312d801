#include "search/CellSearch.h"

#include "import/CellText.h"
#include "import/ReadableText.h"
#include "text/TextCodec.h"

namespace cq {

namespace {

bool IsBlankByte(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

// Whether a reader sees the cell text as it stands: no tag, no reference, no blank that a browser
// would run together with another or drop at the text's ends, nothing the parser replaces.
bool ReadsAsItStands(std::string_view text) {
    if (text.empty()) {
        return true;
    }
    if (IsBlankByte(text.front()) || IsBlankByte(text.back())) {
        return false;
    }
    bool afterBlank = false;
    for (const char ch : text) {
        if (ch == '<' || ch == '&' || ch == '\0' ||
            (IsBlankByte(ch) && (ch != ' ' || afterBlank))) {
            return false;
        }
        afterBlank = ch == ' ';
    }
    return IsValidUtf8(text);
}

std::string ReadersText(std::string_view cellText) {
    return JoinedText(ReadableRunsOfCell(cellText));
}

// Each capital letter of ASCII, of its full-width forms, of Latin-1, Greek and Cyrillic as its
// small letter, and the final sigma as the sigma; every letter keeps its length in UTF-8, so a
// place in the folded text is the same place in the text.
void FoldCase(std::string_view text, std::string& out) {
    out.assign(text);
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    const std::size_t size = out.size();
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = bytes[i];
        if (b < 0x80) {
            if (b >= 'A' && b <= 'Z') {
                bytes[i] = static_cast<unsigned char>(b + 0x20);
            }
            continue;
        }
        if (i + 1 >= size) {
            break;
        }
        unsigned char& next = bytes[i + 1];
        if (b == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            next += 0x20; // À..Þ but ×
        } else if (b == 0xCE && next >= 0x91 && next <= 0x9F) {
            next += 0x20; // Α..Ο
        } else if (b == 0xCE && next >= 0xA0 && next <= 0xA9) {
            bytes[i] = 0xCF; // Π..Ω
            next -= 0x20;
        } else if (b == 0xCF && next == 0x82) {
            next = 0x83; // ς
        } else if (b == 0xD0 && next >= 0x90 && next <= 0x9F) {
            next += 0x20; // А..П
        } else if (b == 0xD0 && next >= 0xA0 && next <= 0xAF) {
            bytes[i] = 0xD1; // Р..Я
            next -= 0x20;
        } else if (b == 0xD0 && next >= 0x80 && next <= 0x8F) {
            bytes[i] = 0xD1; // Ѐ..Џ
            next += 0x10;
        } else if (b == 0xEF && next == 0xBC && i + 2 < size && bytes[i + 2] >= 0xA1 &&
                   bytes[i + 2] <= 0xBA) {
            next = 0xBD; // Ａ..Ｚ
            bytes[i + 2] -= 0x20;
        }
    }
}

} // namespace

CellMatcher::CellMatcher(const SearchQuery& query) : query_(query) {
    if (query_.matchCase) {
        needle_ = query_.text;
    } else {
        FoldCase(query_.text, needle_);
    }
}

std::string_view CellMatcher::Source(std::string_view cellText) {
    if (query_.over == SearchedText::markup || ReadsAsItStands(cellText)) {
        return cellText;
    }
    readers_ = ReadersText(cellText);
    return readers_;
}

std::string_view CellMatcher::Searched(std::string_view source) {
    if (query_.matchCase) {
        return source;
    }
    FoldCase(source, folded_);
    return folded_;
}

std::size_t CellMatcher::Next(std::string_view searched, std::size_t from) const {
    if (query_.wholeCell) {
        return from == 0 && searched == needle_ ? 0 : std::string_view::npos;
    }
    return searched.find(needle_, from);
}

bool CellMatcher::Matches(std::string_view cellText) {
    return !needle_.empty() && Next(Searched(Source(cellText)), 0) != std::string_view::npos;
}

std::optional<CellMatcher::Replaced> CellMatcher::Replace(std::string_view cellText,
                                                          std::string_view replacement,
                                                          bool lowerCaseTags, bool& kept) {
    kept = false;
    if (needle_.empty()) {
        return std::nullopt;
    }
    const std::string_view source = Source(cellText);
    const std::string_view searched = Searched(source);
    std::size_t at = Next(searched, 0);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // Over a reader's text, a cell that a reader sees as it stands keeps its bytes around the
    // replacements; one that is the plain-text form of what a reader sees is written in that form
    // again.
    const bool overReaders = query_.over == SearchedText::readersText;
    const bool verbatim = source.data() == cellText.data() || source == cellText;
    if (!verbatim && CellTextFromPlainText(source, lowerCaseTags) != cellText &&
        CellTextFromPlainText(source, !lowerCaseTags) != cellText) {
        kept = true;
        return std::nullopt;
    }
    const std::string written = overReaders && verbatim
                                    ? CellTextFromPlainText(replacement, lowerCaseTags)
                                    : std::string(replacement);
    Replaced replaced;
    std::size_t copied = 0;
    while (at != std::string_view::npos) {
        replaced.text.append(source.substr(copied, at - copied));
        replaced.text.append(written);
        copied = at + needle_.size();
        ++replaced.count;
        at = Next(searched, copied);
    }
    replaced.text.append(source.substr(copied));
    if (!verbatim) {
        replaced.text = CellTextFromPlainText(replaced.text, lowerCaseTags);
    }
    return replaced;
}

std::optional<FoundCell> FindCell(const TableDocument& doc, const SearchQuery& query,
                                  const GridRect& area, int c, int r, SearchDirection direction) {
    const TableGrid& g = doc.grid;
    const long width = area.right - area.left + 1;
    const long cells = width * (area.bottom - area.top + 1);
    const bool back = direction == SearchDirection::previous;
    // The place of cell (c, r) in the area's order; one before its first cell (after its last)
    // for a cell outside it.
    const long start = area.Contains(c, r) ? (r - area.top) * width + (c - area.left)
                       : back              ? cells
                                           : -1;
    CellMatcher matcher(query);
    for (long step = 1; step <= cells; ++step) {
        long at = back ? start - step : start + step;
        const bool wrapped = at < 0 || at >= cells;
        at = (at + cells) % cells;
        const int cc = area.left + static_cast<int>(at % width);
        const int rr = area.top + static_cast<int>(at / width);
        if (g.Record(cc, rr).merge != MergeRole::covered && matcher.Matches(g.Text(cc, rr))) {
            return FoundCell{cc, rr, wrapped};
        }
    }
    return std::nullopt;
}

Replacement ReplaceInCells(const TableDocument& doc, const SearchQuery& query,
                           std::string_view replacement, bool lowerCaseTags, const GridRect& area) {
    const TableGrid& g = doc.grid;
    CellMatcher matcher(query);
    Replacement result;
    for (int r = area.top; r <= area.bottom; ++r) {
        const TableGrid::RowReader row = g.ReadRow(r);
        for (int c = area.left; c <= area.right; ++c) {
            if (row.Record(c).merge == MergeRole::covered) {
                continue;
            }
            bool kept = false;
            if (auto replaced = matcher.Replace(row.Text(c), replacement, lowerCaseTags, kept)) {
                result.count += replaced->count;
                result.texts.push_back(PlacedText{c, r, std::move(replaced->text)});
            }
            result.kept += kept ? 1 : 0;
        }
    }
    return result;
}

} // namespace cq
