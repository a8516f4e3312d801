/*
 * Writes a table into an HTML page, as bytes that go in place of the table element already there
 * or as a whole new page around it. Each page returned carries the table's place in its own bytes,
 * so that a later save can use that place to replace the element again. The table as read is
 * captured by KeptTableOf, and the longer PutTableBack rebuilds from that capture first, turning
 * to plain markup when it cannot. The functions share no state; the results pass from one to the
 * next through the caller.
 */
#include "page/TablePage.h"

#include "import/HtmlFileText.h"
#include "import/ReadableText.h"
#include "preview/PageEncoder.h"
#include "text/MarkupReference.h"
#include "text/TextCodec.h"

namespace cq {

namespace {

// Both heads stop inside the open head element, which BuildTablePage closes after the title. The
// charset they declare must agree with the one BuildTablePage records in the page's place.
constexpr std::string_view kHtml5Head = "<!DOCTYPE html>\r\n"
                                        "<html lang=\"ja\">\r\n"
                                        "<head>\r\n"
                                        "<meta charset=\"utf-8\">\r\n";
constexpr std::string_view kHtml4Head =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
    "\"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
    "<html lang=\"ja\">\r\n"
    "<head>\r\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n";

// Line ends become blanks, so a caption of "a\nb" gives the title "a b" on one line.
void AppendEscaped(std::string_view text, std::string& out) {
    for (const char c : text) {
        if (c == '\n') {
            out.push_back(' ');
        } else if (const std::string_view reference = MarkupReference(c); !reference.empty()) {
            out += reference;
        } else {
            out.push_back(c);
        }
    }
}

// The markup ends its last line, after the table's end tag; the table element stops before
// that line end, as a page's own table does before what follows it.
std::string_view TableElement(std::string_view markup) {
    // The longer ending is tested first: "\r\n" also ends with "\n", and taking only that would
    // leave a '\r' behind. Just one line end is removed.
    if (markup.ends_with("\r\n")) {
        markup.remove_suffix(2);
    } else if (markup.ends_with("\n")) {
        markup.remove_suffix(1);
    }
    return markup;
}

} // namespace

std::optional<PageWithTable> PutTableBack(std::string_view page, const TablePlace& place,
                                          std::string_view markup,
                                          const CharsetConverters& converters) {
    // Keeps the subtraction below from wrapping round and substr from throwing on a place that
    // lies outside the page.
    if (place.begin > place.end || place.end > page.size()) {
        return std::nullopt;
    }
    PageWithTable put;
    put.bytes.reserve(page.size() - (place.end - place.begin) + markup.size());
    put.bytes.append(page.substr(0, place.begin));
    // A UTF-16 or UTF-32 page takes every character in its own form; any other page's charset
    // goes through the page encoder.
    if (const UnicodeForm form = UnicodeFormNamed(place.charset); form != UnicodeForm::none) {
        AppendInUnicodeForm(TableElement(markup), form, put.bytes);
    } else {
        PageEncoder encoder(place.charset, converters, PageEncoder::Unfit::asciiWithReferences);
        if (!encoder.Available()) {
            return std::nullopt;
        }
        encoder.Append(TableElement(markup), put.bytes);
    }
    // The end is taken before the rest of the page is appended: with begin 200 and 340 bytes
    // written, the new place is 200 to 540.
    put.place = {place.begin, put.bytes.size(), place.charset};
    put.bytes.append(page.substr(place.end));
    return put;
}

// A kept table that cannot be used is no failure: the result is empty only when the markup cannot
// be put in either.
std::optional<PageWithTable> PutTableBack(std::string_view page, const TablePlace& place,
                                          const std::shared_ptr<const KeptTable>& kept,
                                          const TableDocument& doc, std::string_view markup,
                                          const CharsetConverters& converters,
                                          const ChangedRows& changed) {
    std::optional<PageWithTable> put;
    // A table whose capture counts in its text is made in UTF-8 and then written in the page's
    // charset or form; any other is made in the page's bytes.
    const bool inText = CaptureCountsInText(place.charset);
    if (kept && inText) {
        PageEncoder encoder("UTF-8", converters);
        std::string text;
        if (AppendKeptTable(*kept, doc, encoder, text, changed)) {
            put = PutTableBack(page, place, text, converters);
        }
    } else if (kept && place.begin <= place.end && place.end <= page.size()) {
        PageEncoder encoder(place.charset, converters, PageEncoder::Unfit::asciiWithReferences);
        PageWithTable withTable;
        // Room for the table to grow by a quarter without the page being copied again; room
        // never written takes no memory.
        withTable.bytes.reserve(page.size() - (place.end - place.begin) + kept->bytes.size() +
                                kept->bytes.size() / 4);
        withTable.bytes.append(page.substr(0, place.begin));
        // The bytes are built apart from `put`, so a refusal halfway leaves nothing of them in the
        // result.
        if (encoder.Available() && AppendKeptTable(*kept, doc, encoder, withTable.bytes, changed)) {
            withTable.place = {place.begin, withTable.bytes.size(), place.charset};
            withTable.bytes.append(page.substr(place.end));
            put = std::move(withTable);
        }
    }
    if (!put) {
        put = PutTableBack(page, place, markup, converters);
    }
    if (put) {
        // Set even when the markup was used. TableFile::Saved compares this pointer with its own
        // and forgets the changed rows when they differ.
        put->kept = kept;
    }
    return put;
}

std::shared_ptr<const KeptTable> KeptTableOf(std::string_view page, const TablePlace& place,
                                             TableCapture capture, const TableDocument& read,
                                             const CharsetConverters& converters) {
    if (place.begin > place.end || place.end > page.size()) {
        return nullptr;
    }
    std::string bytes(page.substr(place.begin, place.end - place.begin));
    if (const UnicodeForm form = UnicodeFormNamed(place.charset); form != UnicodeForm::none) {
        bytes = UnicodeToUtf8(bytes, form);
    } else if (CaptureCountsInText(place.charset)) {
        // Kept only while the text written in the charset again gives the bytes back.
        std::string text = DecodeDeclared(bytes, place.charset);
        PageEncoder encoder(place.charset, converters);
        std::string again;
        if (!encoder.Available()) {
            return nullptr;
        }
        encoder.Append(text, again);
        if (again != bytes) {
            return nullptr;
        }
        bytes = std::move(text);
    }
    // Measured after the conversion, since the capture must fit the bytes that are kept: 400 bytes
    // of ASCII text in UTF-16 are 200 here.
    if (!CaptureFits(capture, bytes.size(), read.DataColCount(), read.DataRowCount())) {
        return nullptr;
    }
    return std::make_shared<const KeptTable>(KeptTable{std::move(bytes), std::move(capture), read});
}

// The title goes in as it stands, so it must already be escaped, as PageTitle returns it. The
// markup is not encoded here either and must be UTF-8.
PageWithTable BuildTablePage(std::string_view markup, bool html5, std::string_view title) {
    PageWithTable page;
    page.bytes = html5 ? kHtml5Head : kHtml4Head;
    page.bytes += "<title>";
    page.bytes += title;
    page.bytes += "</title>\r\n</head>\r\n<body>\r\n";
    page.place.begin = page.bytes.size();
    page.bytes += TableElement(markup);
    page.place.end = page.bytes.size();
    page.place.charset = "UTF-8";
    page.bytes += "\r\n</body>\r\n</html>\r\n";
    return page;
}

// A caption without readable text gives way to the file name, and either one is escaped.
std::string PageTitle(std::string_view caption, std::string_view fileName) {
    const std::string shown = JoinedText(ReadableRunsOfCell(caption));
    std::string title;
    AppendEscaped(shown.empty() ? fileName : std::string_view(shown), title);
    return title;
}

} // namespace cq
