#pragma once

#include "html/MarkupBuffer.h"
#include "model/TableDocument.h"
#include "page/PageRecord.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace cq {

// What a recovery copy holds beside the table: the file the table was opened from or saved
// to, the tag case its cell texts were written in, and what is known of the page there (its
// identity and the table's place), so that the restored table can go back into it.
struct RecoveryHeader {
    std::optional<std::filesystem::path> file;
    bool lowerCaseTags = false;
    std::optional<PageRecord> page{};
};

// A recovery copy: a comment naming what the header holds, one line each, then the table file
// markup (BuildTableFileMarkup), so that the copy opens as any table file does. Written into
// `copy`, which keeps its room from one copy to the next; `buffer` is where the markup is built.
void ComposeRecoveryCopy(const TableDocument& doc, const RecoveryHeader& header,
                         MarkupBuffer& buffer, std::string& copy);

struct ParsedRecoveryCopy {
    RecoveryHeader header;
    std::string_view markup; // a view into the bytes given
};

// The header and the markup of a copy; nothing when the bytes do not begin as a copy does. A
// page record that cannot be read is left out (the table then has its file, but no place there).
std::optional<ParsedRecoveryCopy> ParseRecoveryCopy(std::string_view bytes);

} // namespace cq
