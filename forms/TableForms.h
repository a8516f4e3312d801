#pragma once

#include "forms/FormWriter.h"
#include "html/MarkupBuffer.h"
#include "model/TableDocument.h"
#include "setup/OutputSettings.h"

#include <string>
#include <string_view>

namespace cq {

// The table in the output's language: the HTML markup of BuildTableMarkup for html, else the
// language's own markup, what it could not hold in `notes` when given. Written over what
// `buffer` held; the text stays valid until the buffer is written again.
std::string_view BuildOutputMarkup(const TableDocument& doc, const OutputSettings& output,
                                   MarkupBuffer& buffer, FormNotes* notes = nullptr);
std::string BuildOutputMarkup(const TableDocument& doc, const OutputSettings& output,
                              FormNotes* notes = nullptr);

// The file name extension of a language's files, without its period ("html" for html).
std::string_view FormFileExtension(TableLanguage language);

} // namespace cq
