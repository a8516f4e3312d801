#include "page/TablePutBack.h"
#include "text/HtmlSpace.h"

#include "model/Alignment.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace cq {

namespace {

constexpr std::array<std::string_view, 5> kAlignWords = {"", "left", "center", "right", "justify"};
constexpr std::array<std::string_view, 5> kVAlignWords = {"", "top", "middle", "bottom",
                                                          "baseline"};
constexpr std::array<std::string_view, 9> kFrameWords = {"",    "void", "above",  "below", "hsides",
                                                         "lhs", "rhs",  "vsides", "box"};
constexpr std::array<std::string_view, 6> kRulesWords = {"",     "none", "groups",
                                                         "rows", "cols", "all"};

// The blanks a content begins and ends with.
std::pair<std::string_view, std::string_view> BlanksAround(std::string_view content) {
    const std::size_t first = content.find_first_not_of(" \t\r\n\f");
    if (first == std::string_view::npos) {
        return {{}, content};
    }
    const std::size_t last = content.find_last_not_of(" \t\r\n\f");
    return {content.substr(0, first), content.substr(last + 1)};
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A start tag as the page wrote it, edited attribute by attribute: every byte not edited stays.
class StartTag {
public:
    explicit StartTag(std::string_view bytes) : bytes_(bytes) { Parse(); }

    bool Upper() const {
        return bytes_.size() > 1 && std::isupper(static_cast<unsigned char>(bytes_[1]));
    }
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    std::optional<std::string_view> Value(std::string_view name) const {
        const Attribute* a = Find(name);
        if (!a) {
            const auto added = FindAdded(name);
            return added == added_.end() ? std::nullopt
                                         : std::optional<std::string_view>(added->second);
        }
        return a->edited ? std::string_view(a->newValue)
                         : bytes_.substr(a->valueBegin, a->valueEnd - a->valueBegin);
    }
    // `value` as bytes of the page; nothing takes the attribute out.
    void Set(std::string_view name, std::optional<std::string_view> value) {
        if (Attribute* a = Find(name)) {
            a->edited = true;
            a->removed = !value;
            a->newValue = std::string(value.value_or(""));
        } else if (const auto added = FindAdded(name); added != added_.end()) {
            if (value) {
                added->second = std::string(*value);
            } else {
                added_.erase(added);
            }
        } else if (value) {
            added_.push_back({std::string(name), std::string(*value)});
        }
    }
    void Rename(std::string_view name) { newName_ = std::string(name); }

    // A declaration of the style attribute, or nothing when it has none.
    bool HasStyle(std::string_view property) const {
        const std::optional<std::string_view> style = Value("style");
        return style && FindDeclaration(*style, property).first != std::string_view::npos;
    }
    void SetStyle(std::string_view property, std::optional<std::string_view> value) {
        std::string style(Value("style").value_or(""));
        const auto [begin, end] = FindDeclaration(style, property);
        if (begin != std::string::npos) {
            if (value) {
                const std::size_t colon = style.find(':', begin);
                std::size_t valueBegin = colon + 1;
                while (valueBegin < end && IsHtmlSpace(style[valueBegin])) {
                    ++valueBegin;
                }
                std::size_t valueEnd = end;
                while (valueEnd > valueBegin && IsHtmlSpace(style[valueEnd - 1])) {
                    --valueEnd;
                }
                style.replace(valueBegin, valueEnd - valueBegin, *value);
            } else {
                std::size_t cut = end < style.size() ? end + 1 : end;
                while (cut < style.size() && IsHtmlSpace(style[cut])) {
                    ++cut;
                }
                style.erase(begin, cut - begin);
            }
        } else if (value) {
            const std::size_t kept = style.find_last_not_of(" \t\r\n");
            const bool spaced = style.find(": ") != std::string::npos || style.empty();
            std::string declaration =
                std::string(property) + (spaced ? ": " : ":") + std::string(*value);
            if (kept == std::string::npos) {
                style = declaration + (style.empty() && spaced ? ";" : "");
            } else {
                style.insert(kept + 1, (style[kept] == ';' ? " " : "; ") + declaration +
                                           (style[kept] == ';' ? ";" : ""));
            }
        }
        const bool empty = style.find_first_not_of(" \t\r\n;") == std::string::npos;
        Set("style", empty ? std::nullopt : std::optional<std::string_view>(style));
    }

    std::string Bytes() const {
        std::string out;
        std::size_t at = 0;
        if (newName_) {
            out.append(bytes_.substr(0, 1));
            out += Upper() ? AsciiUpper(*newName_) : *newName_;
            at = nameEnd_;
        }
        for (const Attribute& a : attributes_) {
            if (!a.edited) {
                continue;
            }
            out.append(bytes_.substr(at, a.begin - at));
            if (!a.removed) {
                out.append(bytes_.substr(a.begin, a.nameEnd - a.begin));
                out += '=';
                AppendValue(a.newValue, a.quote, out);
            }
            at = a.end;
        }
        out.append(bytes_.substr(at, close_ - at));
        for (const auto& [name, value] : added_) {
            out += ' ';
            out += Upper() ? AsciiUpper(name) : name;
            out += '=';
            AppendValue(value, quote_, out);
        }
        out.append(bytes_.substr(close_));
        return out;
    }

private:
    struct Attribute {
        std::size_t begin; // its blanks before the name
        std::size_t nameBegin;
        std::size_t nameEnd;
        std::size_t valueBegin;
        std::size_t valueEnd;
        std::size_t end;
        char quote; // '"', '\'' or 0
        bool edited = false;
        bool removed = false;
        std::string newValue;
    };

    // A value in the quotes of the attribute it replaces (in none when it can stand so).
    static void AppendValue(std::string_view value, char quote, std::string& out) {
        const bool bare = quote == 0 && !value.empty() &&
                          value.find_first_of(" \t\r\n\f\"'=<>`") == std::string_view::npos;
        const char q = bare ? 0 : quote == '\'' ? '\'' : '"';
        if (q != 0) {
            out += q;
        }
        for (const char c : value) {
            if (c == q) {
                out += q == '"' ? "&quot;" : "&#39;";
            } else {
                out += c;
            }
        }
        if (q != 0) {
            out += q;
        }
    }

    static std::pair<std::size_t, std::size_t> FindDeclaration(std::string_view style,
                                                               std::string_view property) {
        std::size_t at = 0;
        while (at < style.size()) {
            std::size_t end = style.find(';', at);
            end = end == std::string_view::npos ? style.size() : end;
            const std::string_view declaration = style.substr(at, end - at);
            const std::size_t colon = declaration.find(':');
            if (colon != std::string_view::npos) {
                std::string_view name = declaration.substr(0, colon);
                while (!name.empty() && IsHtmlSpace(name.front())) {
                    name.remove_prefix(1);
                    ++at;
                }
                while (!name.empty() && IsHtmlSpace(name.back())) {
                    name.remove_suffix(1);
                }
                if (EqualsIgnoringAsciiCase(name, property)) {
                    return {at, end};
                }
            }
            at = end + 1;
        }
        return {std::string_view::npos, std::string_view::npos};
    }

    using Added = std::vector<std::pair<std::string, std::string>>;
    Added::iterator FindAdded(std::string_view name) {
        return std::ranges::find_if(
            added_, [&](const auto& a) { return EqualsIgnoringAsciiCase(a.first, name); });
    }
    Added::const_iterator FindAdded(std::string_view name) const {
        return std::ranges::find_if(
            added_, [&](const auto& a) { return EqualsIgnoringAsciiCase(a.first, name); });
    }

    const Attribute* Find(std::string_view name) const {
        for (const Attribute& a : attributes_) {
            if (EqualsIgnoringAsciiCase(bytes_.substr(a.nameBegin, a.nameEnd - a.nameBegin),
                                        name)) {
                return &a;
            }
        }
        return nullptr;
    }
    Attribute* Find(std::string_view name) {
        return const_cast<Attribute*>(std::as_const(*this).Find(name));
    }

    void Parse() {
        std::size_t at = 1;
        while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>' &&
               bytes_[at] != '/') {
            ++at;
        }
        nameEnd_ = at;
        for (;;) {
            const std::size_t begin = at;
            while (at < bytes_.size() && (IsHtmlSpace(bytes_[at]) || bytes_[at] == '/')) {
                ++at;
            }
            if (at >= bytes_.size() || bytes_[at] == '>') {
                close_ = begin;
                break;
            }
            Attribute a{begin, at, at, at, at, at, '"', false, false, {}};
            while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>' &&
                   bytes_[at] != '/' && (bytes_[at] != '=' || at == a.nameBegin)) {
                ++at;
            }
            a.nameEnd = at;
            std::size_t look = at;
            while (look < bytes_.size() && IsHtmlSpace(bytes_[look])) {
                ++look;
            }
            if (look < bytes_.size() && bytes_[look] == '=') {
                at = look + 1;
                while (at < bytes_.size() && IsHtmlSpace(bytes_[at])) {
                    ++at;
                }
                if (at < bytes_.size() && (bytes_[at] == '"' || bytes_[at] == '\'')) {
                    a.quote = bytes_[at];
                    const std::size_t close = bytes_.find(a.quote, at + 1);
                    a.valueBegin = at + 1;
                    a.valueEnd = close == std::string_view::npos ? bytes_.size() : close;
                    at = close == std::string_view::npos ? bytes_.size() : close + 1;
                } else {
                    a.quote = 0;
                    a.valueBegin = at;
                    while (at < bytes_.size() && !IsHtmlSpace(bytes_[at]) && bytes_[at] != '>') {
                        ++at;
                    }
                    a.valueEnd = at;
                }
            } else {
                a.valueBegin = a.valueEnd = at;
            }
            a.end = at;
            if (attributes_.empty()) {
                quote_ = a.quote == 0 && a.valueEnd > a.valueBegin ? 0 : a.quote;
            }
            attributes_.push_back(a);
        }
        // The attributes end before the last '>' and a '/' just before it.
        if (close_ < bytes_.size() && bytes_.back() == '>') {
            std::size_t end = bytes_.size() - 1;
            while (end > close_ && (IsHtmlSpace(bytes_[end - 1]) || bytes_[end - 1] == '/')) {
                --end;
            }
            close_ = std::max(close_, end);
        }
    }

    std::string_view bytes_;
    std::size_t nameEnd_ = 1;
    std::size_t close_ = 0; // where what follows the last attribute begins
    char quote_ = '"';
    std::vector<Attribute> attributes_;
    Added added_;
    std::optional<std::string> newName_;
};

bool SameCell(const CellRecord& a, const CellRecord& b) {
    return a.merge == b.merge && a.header == b.header && a.align == b.align &&
           a.valign == b.valign &&
           (a.merge != MergeRole::origin ||
            (a.span.rows == b.span.rows && a.span.cols == b.span.cols));
}

class PutBack {
public:
    PutBack(const KeptTable& kept, const TableDocument& doc, PageEncoder& encoder)
        : bytes_(kept.bytes), capture_(kept.capture), read_(kept.read), doc_(doc),
          encoder_(encoder) {}

    bool Write(std::string& out);

private:
    std::string_view Range(std::uint32_t begin, std::uint32_t end) const {
        return bytes_.substr(begin, end - begin);
    }
    std::string_view Lead(const CapturedElement& e) const { return Range(e.lead, e.begin); }
    std::string_view Whole(const CapturedElement& e) const { return Range(e.lead, e.end); }
    std::string_view Tag(const CapturedElement& e) const { return Range(e.begin, e.content); }
    std::string Encoded(std::string_view text) {
        std::string out;
        encoder_.Append(text, out);
        return out;
    }
    // The source (0-based) of a row or column; -1 for one made here or a second claim.
    int SourceOf(const std::vector<std::int32_t>& sources, int index, int count,
                 std::vector<bool>& used) const {
        const std::int32_t source = sources[static_cast<std::size_t>(index)];
        if (source < 1 || source > count || used[static_cast<std::size_t>(source - 1)]) {
            return -1;
        }
        used[static_cast<std::size_t>(source - 1)] = true;
        return source - 1;
    }
    bool ColumnsChanged() const;
    bool AttributesChanged() const;
    bool CssAlignment() const;
    void SetAlignment(StartTag& tag, bool vertical, std::uint8_t code) const;
    std::string TableTag();
    void WriteCaption(const CapturedElement* before, std::string& out);
    void WriteColumns(std::string& out);
    // What the page held in the slot that cell (c, r) stands for.
    struct Match {
        const CapturedCell* own = nullptr; // the page's cell of that slot
        CellRecord was;                    // the record it was read as
        bool sameBlock = true;             // the cell's block covers the slots the page's did
        bool sameText = false;
        bool filler = false; // a slot the page left empty, and still a fresh, empty cell
        bool AsRead(const CellRecord& record) const {
            return own && sameText && sameBlock && SameCell(record, was);
        }
    };
    Match MatchCell(int c, int r, int sourceRow, const TableGrid::RowReader& row,
                    const TableGrid::RowReader* readRow) const;
    void WriteRow(int r, std::string& out);
    void WriteCell(int c, int r, const Match& match, const CapturedRow& style, bool last,
                   std::string& out);
    std::string NewElementTag(std::string_view name, bool upper) const {
        std::string tag = "<";
        tag += upper ? AsciiUpper(name) : std::string(name);
        return tag;
    }

    std::string_view bytes_;
    const TableCapture& capture_;
    const TableDocument& read_;
    const TableDocument& doc_;
    PageEncoder& encoder_;
    mutable std::optional<bool> cssAlignment_; // worked out when first asked
    bool upper_ = false;
    std::vector<int> rowSource_;          // per grid row of the document
    std::vector<int> columnSource_;       // per grid column of the document
    std::vector<std::int32_t> slotCells_; // per slot of the read table, its cell or -1
    const CapturedCell* lastCellStyle_ = nullptr;
};

bool PutBack::ColumnsChanged() const {
    if (doc_.DataColCount() != read_.DataColCount()) {
        return true;
    }
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (columnSource_[i] != c - 1 || doc_.columnAlignments[i] != read_.columnAlignments[i]) {
            return true;
        }
    }
    return false;
}

bool PutBack::AttributesChanged() const {
    return doc_.border != read_.border || doc_.width != read_.width || doc_.frame != read_.frame ||
           doc_.rules != read_.rules || doc_.summary != read_.summary;
}

// An alignment where the tag gives it, in its style or its attribute, else as the page gives
// alignments; code 0 takes it out of both.
// The page gives alignments in CSS when any of its rows or cells does.
bool PutBack::CssAlignment() const {
    if (!cssAlignment_) {
        const auto givesCss = [this](const CapturedElement& e) {
            const std::string tag = AsciiLower(Tag(e));
            return tag.find("text-align") != std::string::npos ||
                   tag.find("vertical-align") != std::string::npos;
        };
        cssAlignment_ = std::ranges::any_of(capture_.rows, givesCss, &CapturedRow::element) ||
                        std::ranges::any_of(capture_.cells, givesCss, &CapturedCell::element);
    }
    return *cssAlignment_;
}

void PutBack::SetAlignment(StartTag& tag, bool vertical, std::uint8_t code) const {
    const std::string_view attribute = vertical ? "valign" : "align";
    const std::string_view property = vertical ? "vertical-align" : "text-align";
    const std::string_view word = (vertical ? kVAlignWords : kAlignWords)[code];
    std::optional<std::string_view> value;
    if (code != 0) {
        value = word;
    }
    if (tag.HasStyle(property) || (code != 0 && !tag.Has(attribute) && CssAlignment())) {
        tag.SetStyle(property, value);
        if (code == 0) {
            tag.Set(attribute, std::nullopt);
        }
    } else {
        tag.Set(attribute, value);
    }
}

std::string PutBack::TableTag() {
    StartTag tag(Tag(capture_.table));
    if (doc_.border != read_.border) {
        const std::string border = std::to_string(doc_.border);
        tag.Set("border",
                doc_.border != 0 ? std::optional<std::string_view>(border) : std::nullopt);
    }
    if (doc_.width != read_.width) {
        const std::string width = Encoded(doc_.width);
        std::optional<std::string_view> value;
        if (!width.empty()) {
            value = width;
        }
        if (tag.HasStyle("width")) {
            tag.SetStyle("width", value);
        } else {
            tag.Set("width", value);
        }
    }
    if (doc_.frame != read_.frame) {
        tag.Set("frame", doc_.frame != 0 ? std::optional(kFrameWords[doc_.frame]) : std::nullopt);
    }
    if (doc_.rules != read_.rules) {
        tag.Set("rules", doc_.rules != 0 ? std::optional(kRulesWords[doc_.rules]) : std::nullopt);
    }
    if (doc_.summary != read_.summary) {
        const std::string summary = Encoded(doc_.summary);
        tag.Set("summary",
                summary.empty() ? std::nullopt : std::optional<std::string_view>(summary));
    }
    return tag.Bytes();
}

// The caption as read, its text replaced, or taken out with its lead when it has no text left;
// a new one before the table's first part, with that part's lead.
void PutBack::WriteCaption(const CapturedElement* before, std::string& out) {
    if (const std::optional<CapturedElement>& caption = capture_.caption) {
        if (doc_.caption == read_.caption) {
            out += Whole(*caption);
        } else if (!doc_.caption.empty() || capture_.summaryInCaption) {
            out += Range(caption->lead, caption->content);
            out += Encoded(doc_.caption);
            out += Range(capture_.captionTextEnd, caption->end);
        }
        return;
    }
    if (doc_.caption.empty()) {
        return;
    }
    if (before) {
        out += Lead(*before);
    }
    out += NewElementTag("caption", upper_) + ">";
    out += Encoded(doc_.caption);
    out += "</" + (upper_ ? std::string("CAPTION") : std::string("caption")) + ">";
}

// The col elements of the page's one column group, one a column: each column's own as read (its
// alignment edited when it changed), a new one in its neighbour's manner.
void PutBack::WriteColumns(std::string& out) {
    const CapturedElement& group = capture_.columnGroups.front();
    out += Range(group.lead, group.content);
    const CapturedElement* neighbour = &capture_.columns.front();
    std::vector<bool> used(capture_.columns.size(), false);
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const int source = columnSource_[static_cast<std::size_t>(c)];
        const std::int32_t pair = doc_.columnAlignments[static_cast<std::size_t>(c)];
        const AlignPair align = UnpackAlignPair(pair);
        if (source >= 0 && !used[static_cast<std::size_t>(source)]) {
            used[static_cast<std::size_t>(source)] = true;
            const CapturedElement& col = capture_.columns[static_cast<std::size_t>(source)];
            neighbour = &col;
            const AlignPair was =
                UnpackAlignPair(read_.columnAlignments[static_cast<std::size_t>(source + 1)]);
            if (align == was) {
                out += Whole(col);
                continue;
            }
            out += Lead(col);
            StartTag tag(Range(col.begin, col.end));
            if (align.h != was.h) {
                SetAlignment(tag, false, align.h);
            }
            if (align.v != was.v) {
                SetAlignment(tag, true, align.v);
            }
            out += tag.Bytes();
            continue;
        }
        out += Lead(*neighbour);
        const std::string_view like = Range(neighbour->begin, neighbour->end);
        std::string bare = NewElementTag("col", StartTag(like).Upper());
        bare += like.ends_with("/>") ? " />" : ">";
        StartTag tag(bare);
        SetAlignment(tag, false, align.h);
        SetAlignment(tag, true, align.v);
        out += tag.Bytes();
    }
    out += Range(capture_.columns.back().end, group.end);
}

bool PutBack::Write(std::string& out) {
    const int rows = doc_.DataRowCount();
    const int readRows = read_.DataRowCount();
    const int readCols = read_.DataColCount();
    std::vector<bool> usedRows(static_cast<std::size_t>(readRows), false);
    std::vector<bool> usedCols(static_cast<std::size_t>(readCols), false);
    rowSource_.assign(static_cast<std::size_t>(rows + 1), -1);
    for (int r = 1; r <= rows; ++r) {
        rowSource_[static_cast<std::size_t>(r)] = SourceOf(doc_.rowSources, r, readRows, usedRows);
    }
    columnSource_.assign(static_cast<std::size_t>(doc_.DataColCount() + 1), -1);
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        columnSource_[static_cast<std::size_t>(c)] =
            SourceOf(doc_.columnSources, c, readCols, usedCols);
    }
    const bool columnsChanged = ColumnsChanged();
    if (columnsChanged && !capture_.columnGroups.empty() && capture_.columns.empty()) {
        return false;
    }
    if (columnsChanged && capture_.columnGroups.empty() &&
        std::ranges::any_of(doc_.columnAlignments, [](std::int32_t a) { return a != 0; })) {
        return false;
    }
    if ((capture_.borderFromCss &&
         (doc_.border != read_.border || doc_.frame != read_.frame || doc_.rules != read_.rules)) ||
        (capture_.summaryInCaption && doc_.summary != read_.summary)) {
        return false;
    }
    slotCells_.assign(static_cast<std::size_t>(readCols * readRows), -1);
    for (std::size_t i = 0; i < capture_.cells.size(); ++i) {
        const CapturedCell& cell = capture_.cells[i];
        slotCells_[static_cast<std::size_t>((cell.row - 1) * readCols + cell.col - 1)] =
            static_cast<std::int32_t>(i);
    }
    upper_ = StartTag(Tag(capture_.table)).Upper();
    // Each row goes to a group of its kind: the head and foot rows to the page's head and foot
    // group, a body row to the body group its source stood in while the groups keep their
    // order, else to the group of the row before it.
    const int head = std::min(doc_.headerRows, rows);
    const int foot = std::min(doc_.footerRows, rows - head);
    const int groupCount = static_cast<int>(capture_.groups.size());
    // Past the page's groups: a new head, body and foot group.
    const int newHead = groupCount;
    const int newBody = groupCount + 1;
    const int newFoot = groupCount + 2;
    int headGroup = newHead;
    int footGroup = newFoot;
    int firstBody = newBody;
    for (int g = groupCount - 1; g >= 0; --g) {
        const CapturedGroupKind kind = capture_.groups[static_cast<std::size_t>(g)].kind;
        headGroup = kind == CapturedGroupKind::head ? g : headGroup;
        footGroup = kind == CapturedGroupKind::foot ? g : footGroup;
        firstBody = kind == CapturedGroupKind::body ? g : firstBody;
    }
    std::vector<std::vector<int>> groupRows(static_cast<std::size_t>(groupCount + 3));
    int body = -1;
    for (int r = 1; r <= rows; ++r) {
        int group;
        if (r <= head) {
            group = headGroup;
        } else if (r > rows - foot) {
            group = footGroup;
        } else {
            const int source = rowSource_[static_cast<std::size_t>(r)];
            const int from =
                source >= 0
                    ? static_cast<int>(capture_.rows[static_cast<std::size_t>(source)].group)
                    : -1;
            // A row that a block from a row above reaches into stays in that row's group.
            bool continuesBlock = false;
            for (int c = 1; c <= doc_.DataColCount() && !continuesBlock; ++c) {
                const CellRecord& cell = doc_.grid.Record(c, r);
                continuesBlock = cell.merge == MergeRole::covered && cell.origin.row < r;
            }
            if (!continuesBlock && from >= body && from >= 0 &&
                capture_.groups[static_cast<std::size_t>(from)].kind == CapturedGroupKind::body) {
                body = from;
            } else if (body < 0) {
                body = firstBody;
            }
            group = body;
        }
        groupRows[static_cast<std::size_t>(group)].push_back(r);
    }
    std::vector<bool> hadRows(static_cast<std::size_t>(groupCount), false);
    for (const CapturedRow& row : capture_.rows) {
        hadRows[row.group] = true;
    }

    out += AttributesChanged() ? TableTag() : std::string(Tag(capture_.table));
    // A new group: its rows between tags in the table's case, after the lead of the page's
    // first group, closed as the page's last row group is.
    const auto writeNewGroup = [&](int group, std::string_view name) {
        const std::vector<int>& list = groupRows[static_cast<std::size_t>(group)];
        if (list.empty()) {
            return;
        }
        if (groupCount > 0) {
            out += Lead(capture_.groups.front().element);
        }
        out += NewElementTag(name, upper_) + ">";
        for (const int r : list) {
            WriteRow(r, out);
        }
        const CapturedRow& lastRow = capture_.rows.back();
        const std::string_view close =
            Range(lastRow.element.end, capture_.groups[lastRow.group].element.contentEnd);
        out += close.substr(0, close.find_first_not_of(" \t\r\n"));
        out += "</" + (upper_ ? AsciiUpper(name) : std::string(name)) + ">";
    };
    // The table's parts in the page's order; a group by its index.
    struct Part {
        const CapturedElement* element;
        int group;
    };
    std::vector<Part> parts;
    if (capture_.caption) {
        parts.push_back({&*capture_.caption, -1});
    }
    for (const CapturedElement& group : capture_.columnGroups) {
        parts.push_back({&group, -1});
    }
    for (int g = 0; g < groupCount; ++g) {
        parts.push_back({&capture_.groups[static_cast<std::size_t>(g)].element, g});
    }
    std::ranges::sort(parts, {}, [](const Part& p) { return p.element->begin; });
    bool groupsBegun = false;
    for (const Part& part : parts) {
        if (capture_.caption && part.element == &*capture_.caption) {
            WriteCaption(nullptr, out);
            continue;
        }
        if (!capture_.caption && part.element == parts.front().element) {
            WriteCaption(part.element, out);
        }
        if (part.group < 0) {
            if (columnsChanged) {
                WriteColumns(out);
            } else {
                out += Whole(*part.element);
            }
            continue;
        }
        if (!groupsBegun) {
            writeNewGroup(newHead, "thead");
            groupsBegun = true;
        }
        if (part.group == footGroup) {
            writeNewGroup(newBody, "tbody");
        }
        const auto g = static_cast<std::size_t>(part.group);
        if (groupRows[g].empty() && hadRows[g]) {
            continue;
        }
        const CapturedElement& element = *part.element;
        out += Range(element.lead, element.content);
        std::uint32_t closeFrom = element.content;
        for (const CapturedRow& row : capture_.rows) {
            closeFrom = row.group == g ? row.element.end : closeFrom;
        }
        for (const int r : groupRows[g]) {
            WriteRow(r, out);
        }
        out += Range(closeFrom, element.end);
    }
    if (footGroup == newFoot) {
        writeNewGroup(newBody, "tbody");
    }
    writeNewGroup(newFoot, "tfoot");
    std::uint32_t tail = capture_.table.content;
    for (const Part& part : parts) {
        tail = std::max(tail, part.element->end);
    }
    out += Range(tail, capture_.table.end);
    return true;
}

void PutBack::WriteRow(int r, std::string& out) {
    const int source = rowSource_[static_cast<std::size_t>(r)];
    const std::int32_t pair = doc_.rowAlignments[static_cast<std::size_t>(r)];
    const CapturedRow* own =
        source >= 0 ? &capture_.rows[static_cast<std::size_t>(source)] : nullptr;
    // A new row is written in the manner of the row before it, else of the page's first row.
    const int before = r > 1 ? rowSource_[static_cast<std::size_t>(r - 1)] : -1;
    const CapturedRow& style = own           ? *own
                               : before >= 0 ? capture_.rows[static_cast<std::size_t>(before)]
                                             : capture_.rows.front();
    const AlignPair align = UnpackAlignPair(pair);
    const AlignPair was =
        own ? UnpackAlignPair(read_.rowAlignments[static_cast<std::size_t>(source + 1)])
            : AlignPair{};
    const TableGrid::RowReader row = doc_.grid.ReadRow(r);
    const std::optional<TableGrid::RowReader> readRow =
        own ? std::optional(read_.grid.ReadRow(source + 1)) : std::nullopt;
    const int cols = doc_.DataColCount();
    // The row as read when it holds the page's cells of its row, all as read, in their order.
    if (own && align == was) {
        std::uint32_t claimed = 0;
        int c = 1;
        for (; c <= cols; ++c) {
            const CellRecord& record = row.Record(c);
            if (record.merge == MergeRole::covered) {
                continue;
            }
            const Match match = MatchCell(c, r, source, row, &*readRow);
            if (match.filler) {
                continue;
            }
            if (!match.AsRead(record) || claimed == own->cellCount ||
                match.own != &capture_.cells[own->firstCell + claimed]) {
                break;
            }
            ++claimed;
        }
        if (c > cols && claimed == own->cellCount) {
            out += Whole(own->element);
            return;
        }
    }
    std::vector<Match> matches(static_cast<std::size_t>(cols + 1));
    // Slots the page left empty at the row's end stay so.
    int lastColumn = 0;
    for (int c = 1; c <= cols; ++c) {
        if (row.Record(c).merge != MergeRole::covered) {
            matches[static_cast<std::size_t>(c)] =
                MatchCell(c, r, source, row, readRow ? &*readRow : nullptr);
            lastColumn = matches[static_cast<std::size_t>(c)].filler ? lastColumn : c;
        }
    }
    std::string cells;
    lastCellStyle_ = nullptr;
    for (int c = 1; c <= lastColumn; ++c) {
        if (row.Record(c).merge != MergeRole::covered) {
            WriteCell(c, r, matches[static_cast<std::size_t>(c)], style, c == lastColumn, cells);
        }
    }
    out += Lead(style.element);
    const bool styleHasTag = style.element.content > style.element.begin;
    const bool upper = styleHasTag ? StartTag(Tag(style.element)).Upper() : upper_;
    const std::string fresh = NewElementTag("tr", upper) + ">";
    const std::string_view tagBytes = own ? Tag(own->element) : std::string_view();
    StartTag tag(tagBytes.empty() ? std::string_view(fresh) : tagBytes);
    if (align.h != was.h) {
        SetAlignment(tag, false, align.h);
    }
    if (align.v != was.v) {
        SetAlignment(tag, true, align.v);
    }
    if (!tagBytes.empty() || align != was || (!own && styleHasTag)) {
        out += tag.Bytes();
    }
    out += cells;
    const std::uint32_t cellsEnd =
        style.cellCount > 0 ? capture_.cells[style.firstCell + style.cellCount - 1].element.end
                            : style.element.content;
    out += Range(cellsEnd, style.element.end);
}

PutBack::Match PutBack::MatchCell(int c, int r, int sourceRow, const TableGrid::RowReader& row,
                                  const TableGrid::RowReader* readRow) const {
    Match match;
    const int sourceCol = columnSource_[static_cast<std::size_t>(c)];
    if (!readRow || sourceCol < 0) {
        return match;
    }
    const CellRecord& record = row.Record(c);
    const std::int32_t index =
        slotCells_[static_cast<std::size_t>(sourceRow * read_.DataColCount() + sourceCol)];
    if (index < 0) {
        match.filler = record.merge == MergeRole::plain && !record.header && record.align == 0 &&
                       record.valign == 0 && row.Text(c).empty() &&
                       readRow->Record(sourceCol + 1).merge == MergeRole::plain;
        return match;
    }
    match.own = &capture_.cells[static_cast<std::size_t>(index)];
    match.was = readRow->Record(sourceCol + 1);
    match.sameText = row.Text(c) == readRow->Text(sourceCol + 1);
    if (record.merge == MergeRole::origin) {
        for (int i = 0; i < record.span.cols && match.sameBlock; ++i) {
            match.sameBlock = columnSource_[static_cast<std::size_t>(c + i)] == sourceCol + i;
        }
        for (int j = 0; j < record.span.rows && match.sameBlock; ++j) {
            match.sameBlock = rowSource_[static_cast<std::size_t>(r + j)] == sourceRow + j;
        }
    }
    return match;
}

void PutBack::WriteCell(int c, int r, const Match& match, const CapturedRow& style, bool last,
                        std::string& out) {
    const CellRecord& record = doc_.grid.Record(c, r);
    const std::string_view text = doc_.grid.Text(c, r);
    const CapturedCell* own = match.own;
    const CellRecord& was = match.was;
    const bool sameBlock = match.sameBlock;
    const bool sameText = match.sameText;
    if (match.AsRead(record)) {
        out += Whole(own->element);
        lastCellStyle_ = own;
        return;
    }
    // A new cell is written in the manner of the cell before it in its row, else of its row's
    // first cell, else of the page's first cell.
    const CapturedCell& like = own                   ? *own
                               : lastCellStyle_      ? *lastCellStyle_
                               : style.cellCount > 0 ? capture_.cells[style.firstCell]
                                                     : capture_.cells.front();
    lastCellStyle_ = &like;
    const CapturedElement& element = like.element;
    out += Lead(element);
    const bool upper = StartTag(Tag(element)).Upper();
    const std::string name = upper ? (record.header ? "TH" : "TD") : (record.header ? "th" : "td");
    const std::string fresh = "<" + name + ">";
    StartTag tag(own ? Tag(element) : std::string_view(fresh));
    const CellRecord before = own ? was : CellRecord{};
    if (own && record.header != was.header) {
        tag.Rename(name);
    }
    const auto spanOf = [](const CellRecord& a, bool cols) {
        return a.merge == MergeRole::origin ? (cols ? a.span.cols : a.span.rows) : 1;
    };
    for (const bool cols : {true, false}) {
        const int now = spanOf(record, cols);
        if (!own || !sameBlock || now != spanOf(before, cols)) {
            const std::string value = std::to_string(now);
            tag.Set(cols ? "colspan" : "rowspan",
                    now > 1 ? std::optional<std::string_view>(value) : std::nullopt);
        }
    }
    if (record.align != before.align) {
        SetAlignment(tag, false, record.align);
    }
    if (record.valign != before.valign) {
        SetAlignment(tag, true, record.valign);
    }
    out += tag.Bytes();
    const bool hasEndTag = element.end > element.contentEnd;
    if (own && sameText) {
        out += Range(element.content, element.contentEnd);
    } else {
        // Blanks with a line break around a content are the page's layout and stay; a new
        // last cell ends as its row's last cell did.
        std::pair<std::string_view, std::string_view> blanks;
        if (own) {
            blanks = BlanksAround(Range(element.content, element.contentEnd));
        } else if (last && style.cellCount > 0) {
            const CapturedElement& end =
                capture_.cells[style.firstCell + style.cellCount - 1].element;
            if (end.end == end.contentEnd) {
                blanks.second = BlanksAround(Range(end.content, end.contentEnd)).second;
            }
        }
        if (HoldsLineBreak(blanks.first)) {
            out += blanks.first;
        }
        out += Encoded(text);
        if (HoldsLineBreak(blanks.second)) {
            out += blanks.second;
        }
    }
    if (hasEndTag) {
        if (own && record.header == was.header) {
            out += Range(element.contentEnd, element.end);
        } else {
            out += "</" + name + ">";
        }
    }
}

} // namespace

bool AppendKeptTable(const KeptTable& kept, const TableDocument& doc, PageEncoder& encoder,
                     std::string& out) {
    return PutBack(kept, doc, encoder).Write(out);
}

} // namespace cq
