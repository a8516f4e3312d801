#pragma once

#include "forms/FormWriter.h"

namespace cq {

// The table as MediaWiki markup: "{|" with the border as the wikitable class and the width as
// style, "|+" the caption, "|-" each row, "!" header cells and "|" data cells, each on a line
// of its own with its spans and its alignment as style; bold and italic as ''' and '', line
// breaks as <br />, and every character that would be read as markup as a numeric reference.
class MediaWikiTable final : public FormWriter {
public:
    using FormWriter::FormWriter;
    void Begin(const TableDocument& doc, std::string& out) override;
    void Rows(const TableDocument& doc, int first, int last, std::string& out) override;
    void End(const TableDocument& doc, std::string& out) override;

private:
    void PutText(const CellInline& text, std::string& out) const;
};

} // namespace cq
