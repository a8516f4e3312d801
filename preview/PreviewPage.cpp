#include "preview/PreviewPage.h"

#include "html/CasedTag.h"
#include "preview/PageEncoder.h"
#include "product/Credits.h"
#include "text/TextCodec.h"

#include <cstring>

namespace cq {

namespace {

// Where the first line of `text` ends: its first CR or LF, or npos.
std::size_t LineEnd(std::string_view text) {
    const void* lf = std::memchr(text.data(), '\n', text.size());
    const std::size_t lineFeed =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) : text.size();
    const void* cr = std::memchr(text.data(), '\r', lineFeed);
    if (cr) {
        return static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
    }
    return lf ? lineFeed : std::string_view::npos;
}

// Writes the page line by line into one buffer, in the page's encoding. Line breaks are ASCII
// and no encoding the page can have writes their bytes inside a character, so the markup is
// split into lines before it is encoded.
class PageWriter {
public:
    PageWriter(PageEncoder& encoder, bool lowerCaseTags, std::size_t expectedSize)
        : encoder_(encoder), lowerCaseTags_(lowerCaseTags) {
        page_.reserve(expectedSize);
    }

    // Fixed markup, in the configured tag case.
    PageWriter& Tag(std::string_view markup) {
        page_.append(CasedTag(markup, lowerCaseTags_));
        return *this;
    }
    // Text written as it is: fixed texts, the user's texts and numbers.
    PageWriter& Text(std::string_view utf8) {
        encoder_.Append(utf8, page_);
        return *this;
    }
    PageWriter& Number(long long value) { return Text(std::to_string(value)); }
    void EndLine() { page_.append("\r\n"); }

    // The table's markup as lines: a line ends at CR LF, CR or LF and each is written with
    // CR LF. Returns the markup's length in the page's encoding, with its own line breaks.
    std::size_t MarkupLines(std::string_view markup) {
        std::size_t length = 0;
        while (!markup.empty()) {
            if (encoder_.WritesUtf8()) {
                // The markup is the document's, whose texts are well-formed UTF-8 (the model
                // holds it), so the markup is too, and where its lines end with CR LF it is, as
                // it stands, what the page holds; the line the copy stops in (if it does not
                // stop at the start of one) goes on below, line by line.
                const std::size_t copied = AppendCrLfPrefix(markup, page_);
                const bool lineOpen = copied != 0 && markup[copied - 1] != '\n';
                length += copied;
                markup.remove_prefix(copied);
                if (markup.empty()) {
                    if (lineOpen) {
                        EndLine();
                    }
                    break;
                }
            }
            const std::size_t end = LineEnd(markup);
            const std::size_t start = page_.size();
            Text(markup.substr(0, end));
            length += page_.size() - start;
            EndLine();
            if (end == std::string_view::npos) {
                break;
            }
            const bool crLf =
                markup[end] == '\r' && end + 1 < markup.size() && markup[end + 1] == '\n';
            const std::size_t lineBreak = crLf ? 2 : 1;
            length += lineBreak;
            markup.remove_prefix(end + lineBreak);
        }
        return length;
    }

    std::string Take() { return std::move(page_); }

private:
    PageEncoder& encoder_;
    bool lowerCaseTags_;
    std::string page_;
};

} // namespace

namespace {

// The lines after the table's markup, from the information table's heading on, the same in every
// form but for the version's text and the header row's start.
void InformationAndAddress(PageWriter& page, const TableDocument& doc, const PreviewOptions& output,
                           std::size_t tableLength) {
    page.Tag("<h2>").Text("情報").Tag("</h2>").EndLine();
    page.Tag("<table>").EndLine();
    // The HTML5 page gives the heading row its row element, which the others leave implied.
    const bool html5 = output.form == HtmlForm::html5;
    page.Tag(html5 ? "<tr><th>" : "<th>")
        .Text("項目")
        .Tag("</th><th>")
        .Text("データ")
        .Tag(html5 ? "</th></tr>" : "</th>")
        .EndLine();
    auto row = [&](std::string_view heading) -> PageWriter& {
        return page.Tag("<tr><th>").Text(heading).Tag("</th><td>");
    };
    row("バージョン")
        .Text(html5                            ? "HTML5用"
              : output.form == HtmlForm::html4 ? "HTML4.0/4.01用"
                                               : "HTML3.2用")
        .Tag("</td></tr>")
        .EndLine();
    row("桁行サイズ")
        .Number(doc.DataColCount())
        .Text("桁 ")
        .Number(doc.DataRowCount())
        .Text("行")
        .Tag("</td></tr>")
        .EndLine();
    row("バイト数")
        .Number(static_cast<long long>(tableLength))
        .Text("バイト")
        .Tag("</td></tr>")
        .EndLine();
    row("サマリー（要約）").Text(doc.summary).Tag("</td></tr>").EndLine();
    if (output.form != HtmlForm::html32) {
        row("ヘッダ行数").Number(doc.headerRows).Text("行").Tag("</td></tr>").EndLine();
        row("フッタ行数").Number(doc.footerRows).Text("行").Tag("</td></tr>").EndLine();
    }
    page.Tag("</table>").EndLine();
    page.Tag("<hr>").EndLine();
    page.Tag("<address>").EndLine();
    page.Text("Cellquilt").EndLine();
    page.Tag("<br>").EndLine();
    page.Text("Programed by ")
        .Tag(R"(<a href=")")
        .Text("mailto:")
        .Text(kAuthorMail)
        .Text(R"(">)")
        .Text(kAuthorName)
        .Tag("</a>")
        .Text(" (")
        .Text(kBuildNote)
        .Text(")")
        .EndLine();
    page.Tag("</address>").EndLine();
    page.Tag("</body>").EndLine();
    page.Tag("</html>").EndLine();
}

// The link to the author, related to the page as `relation` says.
void AuthorLink(PageWriter& page, std::string_view relation) {
    page.Tag("<link ")
        .Text(relation)
        .Text(R"( title=")")
        .Text(kAuthorName)
        .Text(R"(" href="mailto:)")
        .Text(kAuthorMail)
        .Text(R"(">)")
        .EndLine();
}

// The HTML5 page's head.
void Html5Head(PageWriter& page) {
    page.Text("<!DOCTYPE html>").EndLine();
    page.Tag("<html ").Text(R"(lang="ja">)").EndLine();
    page.Tag("<head>").EndLine();
    page.Tag("<meta ").Text(R"(charset="utf-8">)").EndLine();
    page.Tag("<title>").Text("Cellquilt").Tag("</title>").EndLine();
    page.Tag("<link ").Text(R"(rel="stylesheet" href="quiltstyle.css">)").EndLine();
    AuthorLink(page, R"(rel="author")");
    page.Tag("</head>").EndLine();
}

// The head of the HTML 4.01 and HTML 3.2 pages.
void Html4Head(PageWriter& page, const PreviewOptions& output) {
    page.Text(output.form == HtmlForm::html4
                  ? R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">)"
                  : R"(<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2 Final//EN">)")
        .EndLine();
    page.Tag("<html>").EndLine();
    page.Tag("<head>").EndLine();
    page.Tag("<meta ")
        .Text(R"(http-equiv="content-type" content="text/html; charset=)")
        .Text(output.previewCharset)
        .Text(R"(">)")
        .EndLine();
    page.Tag("<meta ").Text(R"(http-equiv="content-style-type" content="text/css">)").EndLine();
    page.Tag("<link ").Text(R"(rel="StyleSheet" type="text/css" href="quiltstyle.css">)").EndLine();
    AuthorLink(page, R"(rev="made")");
    page.Tag("<title>").Text("Cellquilt").Tag("</title>").EndLine();
    page.Tag("</head>").EndLine();
}

} // namespace

std::optional<std::string> BuildPreviewPage(const TableDocument& doc, const PreviewOptions& output,
                                            std::string_view tableText,
                                            const CharsetConverters& converters) {
    const bool html5 = output.form == HtmlForm::html5;
    PageEncoder encoder(html5 ? std::string_view("UTF-8") : std::string_view(output.previewCharset),
                        converters);
    if (!encoder.Available()) {
        return std::nullopt;
    }
    PageWriter page(encoder, output.lowerCaseTags, tableText.size() + 2048);
    if (html5) {
        Html5Head(page);
    } else {
        Html4Head(page, output);
    }
    page.Tag("<body>").EndLine();
    page.Tag("<h1>").Text("テーブル").Tag("</h1>").EndLine();
    page.Tag("<h2>").Text("表示").Tag("</h2>").EndLine();
    const std::size_t tableLength = page.MarkupLines(tableText);
    InformationAndAddress(page, doc, output, tableLength);
    return page.Take();
}

} // namespace cq
