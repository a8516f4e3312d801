#pragma once

#include "model/TableAttributes.h"

#include <string>

namespace cq {

// What a new table is made of: the start dialog's size, caption and summary (in `attributes`)
// over the table-wide defaults that the settings give.
struct TableStart {
    int columns = 1; // data columns, 1 to 200
    int rows = 1;    // data rows, 1 to 1000
    TableAttributes attributes;
    std::string coveredCellText = "[連結]";
};

} // namespace cq
