#pragma once

#include "import/ReadableText.h"

#include <gumbo.h>

#include <vector>

// The readable text of an element of a parsed page; for import/'s own sources, which alone see
// the parser's types.

namespace cq {

// The text a browser shows for an element's content, read as ReadableRunsOfCell
// (import/ReadableText.h) reads a cell text.
std::vector<TextRun> ReadableRuns(const GumboNode& element);

} // namespace cq
