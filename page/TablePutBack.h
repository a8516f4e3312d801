#pragma once

#include "import/TableCapture.h"
#include "model/TableDocument.h"
#include "page/ChangedRows.h"
#include "preview/PageEncoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cq {

// What a row of the table as read gives the put-back of a row that still holds it.
struct KeptRow {
    // Its cells are those the page holds in its row, in their order, and its other slots are
    // empty ones the page left out: the row goes back as its bytes.
    bool asRead = false;
    // It holds a covered cell of a block from a row above.
    bool continuesBlock = false;
    // Its slots are the page's cells of its row in their order, each a plain cell of its own,
    // each cell's bytes following the one's before it.
    bool plain = false;
};

// A page's table as it was read: the table element's bytes as the page holds them, where its
// parts stand in them, and the table they gave, whose rows and columns the document's row and
// column sources count; with what the put-back looks up in them, worked out once. A table kept
// for its style alone is one that the document was not read from (a table of another page, or of
// the page changed since): the document's sources count none of its rows or columns, and every
// row and cell is written anew in its manner. A table kept for a document read from another
// table (the same table, changed since) names for each row of that other table the row of its
// own that holds the same cells, or 0 (`rowsOfSources`, entry 0 unused; empty when the sources
// count its own rows); its columns are then that table's.
struct KeptTable {
    // What is looked up is worked out when `capture` fits `read` (CaptureFits); of another
    // capture no row goes back without being compared.
    KeptTable(std::string bytes, TableCapture capture, TableDocument read);

    std::string bytes;
    TableCapture capture;
    TableDocument read;
    // Per slot of the read table, row by row, the index of the capture's cell standing there, or
    // -1; per row of it (from 0), what that row gives.
    std::vector<std::int32_t> slotCells;
    std::vector<KeptRow> rows;
    bool styleOnly = false;
    std::vector<std::int32_t> rowsOfSources;
};

// Appends the bytes of the table element for `doc`, in the page's style: every part that holds what
// it held when read (a cell's text, header flag, spans and alignments; a row's alignment and cells;
// the table's fields; the caption; the columns' alignments) is its bytes as read, with what
// stood before it; a changed part keeps its tags' other attributes and is written in the manner
// of the part it replaces or, when new, of its neighbour (tag case, quoting, line ends,
// indentation, end tags). A row, column or cell is the one it was read as while the document's
// sources say so. A row that `changed` holds unchanged since the read, in columns that are
// those read, goes back as its bytes without its cells being compared. Texts from the document
// go through `encoder`. False, with `out` in any state,
// when the change is one
// that the page's markup cannot take in its own style: columns changed on a page whose column
// groups describe its columns otherwise than by one level of elements (the col elements of one
// group, or groups without col elements) that spans every column, or a border, frame or rules
// that the page gives in CSS. Changed columns split the element that describes them where a
// column inside it changes; column alignments set on a page without column groups take one of
// their own.
bool AppendKeptTable(const KeptTable& kept, const TableDocument& doc, PageEncoder& encoder,
                     std::string& out, const ChangedRows& changed = {});

} // namespace cq
