#pragma once

namespace cq {

// The largest table the program lays out: data columns and data rows.
inline constexpr int kMaxDataColumns = 200;
inline constexpr int kMaxDataRows = 1000;

// One of the two, as a refused change names the one it would pass.
enum class TableLimit { dataColumns, dataRows };

} // namespace cq
