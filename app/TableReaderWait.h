#pragma once

#include "import/TableReader.h"

class QWidget;

namespace cq {

// Waits for a table reading while the event loop goes on, so that the window repaints and moves.
// Until the progress dialog shows, after about 0.3 s, the user's input waits; from then on the
// dialog, modal to `window`, says that a table is being read and cancels the reading with
// ｷｬﾝｾﾙ or Esc. The wait of `limits` over, the reading is ended. Returns what the reading gave.
ReaderOutcome WaitForTableReader(QWidget& window, TableReading& reading,
                                 const ReaderLimits& limits);

} // namespace cq
