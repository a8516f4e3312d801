/*
 * Turns a cell's markup into the text runs a browser would show. ReadableRuns walks the parsed
 * tree and feeds texts, boundaries and style changes in page order to a RunBuilder, which holds
 * blanks and block breaks back until a later character needs them. ReadableRunsOfCell parses a
 * cell text for that walk, and ShownTextOfCell joins the runs, or returns the text at once when
 * parsing would not change it.
 */
#include "import/ReadableText.h"

#include "import/HtmlTree.h"
#include "import/ReadableElement.h"

#include <cstring>

namespace cq {

namespace {

bool IsBlock(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_P:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
        return true;
    default:
        return false;
    }
}

// An element named here is skipped with all it holds, since the walk never pushes its children.
bool ShowsNoText(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_TITLE:
        return true;
    default:
        return false;
    }
}

// Only these five ASCII bytes collapse. A non-breaking space is two bytes in UTF-8, neither of
// them among these, so it stays as text.
bool IsBlankByte(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f';
}

// Puts texts into runs as a browser lays them out in lines.
class RunBuilder {
public:
    // Works byte by byte, which leaves UTF-8 whole because only ASCII bytes are tested for. With
    // two blanks between a and b it puts a, notes one pending blank for both, then puts that blank
    // and b.
    void Text(std::string_view text) {
        for (const char ch : text) {
            if (IsBlankByte(ch)) {
                Blank();
                continue;
            }
            // A due break swallows a pending blank, so blanks between two blocks show at neither
            // line's edge.
            if (breakPending_) {
                Put('\n', bold_, italic_);
                breakPending_ = false;
                blankPending_ = false;
            }
            if (blankPending_) {
                // The blank shows in the style of the text it stood in.
                Put(' ', blankBold_, blankItalic_);
                blankPending_ = false;
            }
            Put(ch, bold_, italic_);
            lineStart_ = false;
        }
    }
    // Only notes the blank: at a line's start it is dropped, a second one adds nothing, and one
    // that no text follows is never written. The style is kept now because it may change before
    // the next text, as when bold ends right after the blank.
    void Blank() {
        if (!blankPending_ && !lineStart_) {
            blankPending_ = true;
            blankBold_ = bold_;
            blankItalic_ = italic_;
        }
    }
    // A block boundary: one line break before the next text, however many boundaries there are.
    void BlockBoundary() {
        // At a line's start no break is due, so a block that opens there adds no empty line.
        breakPending_ = breakPending_ || !lineStart_;
        blankPending_ = false;
    }
    void LineBreak() {
        // Takes the place of a pending block break. It is written at once, so two in a row between
        // a and b give two line breaks.
        breakPending_ = false;
        blankPending_ = false;
        Put('\n', bold_, italic_);
        lineStart_ = true;
    }
    void SetStyle(bool bold, bool italic) {
        bold_ = bold;
        italic_ = italic;
    }

    // A line break at the very end starts no line of its own.
    std::vector<TextRun> Finish() {
        if (!runs_.empty() && runs_.back().text.ends_with('\n')) {
            runs_.back().text.pop_back();
            if (runs_.back().text.empty()) {
                runs_.pop_back();
            }
        }
        // A blank or break still pending is left out, and moving the runs out ends the builder's
        // use.
        return std::move(runs_);
    }

private:
    // Adds to the last run while the style matches, so neighbouring runs differ in style.
    void Put(char ch, bool bold, bool italic) {
        if (runs_.empty() || runs_.back().bold != bold || runs_.back().italic != italic) {
            runs_.push_back(TextRun{{}, bold, italic});
        }
        runs_.back().text.push_back(ch);
    }

    std::vector<TextRun> runs_;
    bool bold_ = false;
    bool italic_ = false;
    bool lineStart_ = true;
    bool blankPending_ = false;
    bool blankBold_ = false;
    bool blankItalic_ = false;
    bool breakPending_ = false;
};

} // namespace

std::vector<TextRun> ReadableRuns(const GumboNode& element) {
    RunBuilder builder;
    // Depths, not flags: with strong inside b the count goes 1, 2, 1, 0, so text after the inner
    // end tag stays bold.
    int bold = 0;
    int italic = 0;
    // Depth first without recursion, since markup can nest deeply; an element is visited once
    // on the way in and once, marked, on the way out.
    struct Visit {
        const GumboNode* node;
        bool leaving;
    };
    std::vector<Visit> pending;
    // Pushed last child first, so that the first child is popped first. The element itself is not
    // pushed, so its own tag adds no boundary, blank or style.
    for (auto it = Children(element).end(); it != Children(element).begin();) {
        pending.push_back({*--it, false});
    }
    while (!pending.empty()) {
        const auto [node, leaving] = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA ||
            node->type == GUMBO_NODE_WHITESPACE) {
            builder.Text(node->v.text.text);
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT || ShowsNoText(node->v.element.tag)) {
            continue;
        }
        const GumboTag tag = node->v.element.tag;
        const int step = leaving ? -1 : 1;
        if (tag == GUMBO_TAG_B || tag == GUMBO_TAG_STRONG) {
            bold += step;
        } else if (tag == GUMBO_TAG_I || tag == GUMBO_TAG_EM) {
            italic += step;
        }
        builder.SetStyle(bold > 0, italic > 0);
        // Finished on the way in: no leaving visit is pushed, which would write a second line
        // break.
        if (tag == GUMBO_TAG_BR) {
            builder.LineBreak();
            continue;
        }
        if (IsBlock(tag)) {
            builder.BlockBoundary();
        } else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
            // Runs on the way in and out of a cell, yet gives one blank between two cells and none
            // at a row's edges, where the row's own boundary clears it.
            builder.Blank();
        }
        if (!leaving) {
            pending.push_back({node, true});
            for (auto it = Children(*node).end(); it != Children(*node).begin();) {
                pending.push_back({*--it, false});
            }
        }
    }
    return builder.Finish();
}

std::vector<TextRun> ReadableRunsOfCell(std::string_view cellText) {
    // The runs own their texts, so they outlive this tree.
    const HtmlTree tree(cellText, GUMBO_TAG_TD);
    return ReadableRuns(tree.Root());
}

std::string JoinedText(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

std::string ShownTextOfCell(std::string_view cellText) {
    // The length is given because the list ends in a zero byte, at which a view made from the bare
    // literal would stop.
    constexpr std::string_view kParsed("<&\t\n\r\f\0", 7);
    if (cellText.find_first_of(kParsed) == std::string_view::npos &&
        cellText.find("  ") == std::string_view::npos && !cellText.starts_with(' ') &&
        !cellText.ends_with(' ')) {
        return std::string(cellText);
    }
    return JoinedText(ReadableRunsOfCell(cellText));
}

} // namespace cq
