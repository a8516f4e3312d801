#include "page/TablePutBackParts.h"

#include <algorithm>

namespace cq {

// The table's parts in the page's order, each row in the row group it belongs to now.
bool TablePutBack::Write(std::string& out) {
    const int rows = doc_.DataRowCount();
    const int readRows = read_.DataRowCount();
    const int readCols = read_.DataColCount();
    std::vector<bool> usedRows(static_cast<std::size_t>(readRows), false);
    std::vector<bool> usedCols(static_cast<std::size_t>(readCols), false);
    rowSource_.assign(static_cast<std::size_t>(rows + 1), -1);
    for (int r = 1; r <= rows; ++r) {
        rowSource_[static_cast<std::size_t>(r)] =
            SourceOf(doc_.rowSources, r, readRows, usedRows, kept_.rowsOfSources);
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
    // Column alignments on a page without column groups take a column group of their own.
    const bool newColumns =
        columnsChanged && capture_.columnGroups.empty() &&
        std::ranges::any_of(doc_.columnAlignments, [](std::int32_t a) { return a != 0; });
    if (capture_.borderFromCss &&
        (doc_.border != read_.border || doc_.frame != read_.frame || doc_.rules != read_.rules)) {
        return false;
    }
    columnsAsRead_ = ColumnsAsRead();
    columnRuns_.clear();
    for (int c = 1; c <= doc_.DataColCount(); ++c) {
        const int source = columnSource_[static_cast<std::size_t>(c)];
        if (source >= 0 && !columnRuns_.empty() && columnRuns_.back().firstSource >= 0 &&
            columnRuns_.back().lastSource == source - 1) {
            columnRuns_.back().lastSource = source;
        } else {
            columnRuns_.push_back(ColumnRun{c, source, source});
        }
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
            const bool continuesBlock = ContinuesBlock(r, source);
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
            // Changed columns are written once, at the first column group.
            if (!columnsChanged) {
                out += Whole(*part.element);
            } else if (part.element == &capture_.columnGroups.front()) {
                WriteColumns(out);
            }
            continue;
        }
        if (!groupsBegun) {
            if (newColumns) {
                WriteNewColumns(out);
            }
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

bool AppendKeptTable(const KeptTable& kept, const TableDocument& doc, PageEncoder& encoder,
                     std::string& out, const ChangedRows& changed) {
    return TablePutBack(kept, doc, encoder, changed).Write(out);
}

} // namespace cq
