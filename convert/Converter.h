#pragma once

namespace cq {

// Whether the program was started as the converter: "cellquilt convert ...".
bool IsConverterCall(int argc, char** argv);

// The converter, run without a display: reads one table (an HTML page's, by number, or a CSV or
// TSV file's of any size) from a file or standard input and writes it in any form to standard
// output or a file. Returns the exit code: 0 written, 1 bad input or a failed write, 2 bad
// arguments; messages go to standard error.
int RunConverter(int argc, char** argv);

} // namespace cq
