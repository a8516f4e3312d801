/*
 * Turns the converter's command line into one ConvertRequest, or into an exit code when there is
 * nothing to convert. ParseConvertArguments walks the arguments once from left to right, fills the
 * request as it goes, and stops at the first fault or at an option asking for help or the version.
 * Faults go through ArgumentError, which reports by Say and yields exit code 2. Input and output
 * names are only recorded here; no file is opened.
 */
#include "convert/ConvertRequest.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace cq {

namespace {

constexpr std::string_view kProgram = "cellquilt convert";

constexpr std::string_view kUsage =
    R"(Usage: cellquilt convert [OPTION...] [INPUT|-] [-o OUTPUT|-]

Reads one table from INPUT (standard input when it is - or not given) and writes it
in another form to OUTPUT (standard output when it is - or not given).

  -f, --from=FORM        what INPUT holds: html, csv or tsv (by default csv for a
                         .csv name, tsv for a .tsv name, html otherwise)
      --table=N          the page's table N, counted from 1 in document order
                         (tables inside other tables' cells not counted; default 1)
  -t, --to=FORM          html5 (or html), html4, html32, markdown, mediawiki,
                         latex, rst or asciidoc (default html5)
      --style=STYLE,...  inline or class: how the HTML5 form writes its CSS;
                         lower or upper: the HTML forms' tag case (default upper);
                         booktabs: LaTeX rules by booktabs;
                         html-tables: a table the Markdown pipe table cannot hold
                         (blocks, several header rows) as the HTML5 form
      --header-rows=N    the table's first N rows are its header rows (of a CSV or
                         TSV file, with header cells)
  -o, --output=OUTPUT    where the table goes
  -h, --help             this text
  -v, --version          the program's version

A CSV or TSV file is read as the window opens one (UTF-8, or CP932 when its first
megabyte is not UTF-8), of any size, and written a slice of rows at a time where
the form allows (every form but the HTML forms, reStructuredText and Markdown with
html-tables). An HTML page
is read as the window opens it, up to 200 columns x 1000 rows.

Exit status: 0 written, 1 bad input or a failed write, 2 bad arguments.
)";

// Returns the exit code so that the parser can report and leave in one statement: the int becomes
// the second alternative of its variant.
int ArgumentError(std::string_view text) {
    Say(text);
    Say("Try 'cellquilt convert --help' for more information.");
    return 2;
}

// Takes plain decimal digits only. The whole text must be used up, so "3x" fails, as do an empty
// text, a sign, a leading space and a number too large for size_t. `least` sets the lower bound,
// which lets --header-rows accept 0 while --table starts at 1.
std::optional<std::size_t> PositiveNumber(std::string_view text, std::size_t least) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        return std::nullopt;
    }
    return value;
}

} // namespace

void Say(std::string_view text) {
    // The line is put together first and written by one call, so its parts are not separate writes
    // to standard error.
    std::string line = std::string(kProgram) + ": " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::variant<ConvertRequest, int> ParseConvertArguments(int argc, char** argv) {
    ConvertRequest request;
    // HTML5 is the form when no -t or --to is given; a later option replaces it.
    request.output.form = HtmlForm::html5;
    bool inputGiven = false;
    bool optionsEnd = false;
    // Starts at 2 because argv[0] is the program and argv[1] the word "convert" that selected this
    // mode.
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-" is an input name, standing for standard input, and not an option. After "--"
        // every argument counts as an input, which is how a file whose name begins with "-" can be
        // given.
        if (optionsEnd || argument == "-" || !argument.starts_with("-")) {
            if (inputGiven) {
                return ArgumentError("more than one input: '" + std::string(argument) + "'");
            }
            request.input = argument;
            inputGiven = true;
            continue;
        }
        if (argument == "--") {
            optionsEnd = true;
            continue;
        }
        // Help and version end the parsing at once: arguments after them are not looked at, but a
        // fault before them is reported first.
        if (argument == "-h" || argument == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        if (argument == "-v" || argument == "--version") {
            std::printf("cellquilt %s\n", CELLQUILT_VERSION);
            return 0;
        }
        // An option with a value: "--name=value", "--name value" or "-x value".
        std::string name(argument);
        std::optional<std::string> value;
        // Only long options are split at "=". "--to=rst" gives the name "--to" and the value
        // "rst", while "-t=rst" stays whole and is refused as unknown. "--output=" gives an empty
        // value, which still counts as given.
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = std::string(argument.substr(equals + 1));
        }
        static constexpr std::string_view kValued[] = {
            "-f", "--from", "-t", "--to", "-o", "--output", "--table", "--style", "--header-rows"};
        // Checked before a value is fetched, so an unknown option is called unknown rather than
        // said to lack a value. The last branch below also relies on this list: whatever reaches
        // it must be --style, so a name added here needs a branch of its own.
        if (std::find(std::begin(kValued), std::end(kValued), name) == std::end(kValued)) {
            return ArgumentError("unknown option '" + std::string(argument) + "'");
        }
        if (!value) {
            if (i + 1 >= argc) {
                return ArgumentError("option '" + name + "' needs a value");
            }
            // The next argument is taken whatever it looks like, so "-o -" names standard output;
            // advancing `i` keeps it from being read again as an input.
            value = argv[++i];
        }
        if (name == "-f" || name == "--from") {
            if (*value == "html") {
                request.from = InputForm::html;
            } else if (*value == "csv") {
                request.from = InputForm::csv;
            } else if (*value == "tsv") {
                request.from = InputForm::tsv;
            } else {
                return ArgumentError("unknown input form '" + *value + "' (html, csv or tsv)");
            }
        } else if (name == "-t" || name == "--to") {
            const std::optional<OutputFormName> form =
                FindOutputForm(*value == "html" ? "html5" : *value);
            if (!form) {
                return ArgumentError("unknown output form '" + *value +
                                     "' (html5, html4, html32, markdown, mediawiki, latex, rst, "
                                     "asciidoc)");
            }
            request.output.language = form->language;
            request.output.form = form->form;
        } else if (name == "-o" || name == "--output") {
            request.outputFile = *value;
        } else if (name == "--table") {
            const std::optional<std::size_t> number = PositiveNumber(*value, 1);
            if (!number) {
                return ArgumentError("--table takes a number from 1, not '" + *value + "'");
            }
            request.table = *number;
        } else if (name == "--header-rows") {
            const std::optional<std::size_t> number = PositiveNumber(*value, 0);
            // The upper bound makes the narrowing to int below lossless.
            if (!number || *number > static_cast<std::size_t>(INT32_MAX)) {
                return ArgumentError("--header-rows takes a number from 0, not '" + *value + "'");
            }
            request.headerRows = static_cast<int>(*number);
        } else {
            std::string_view styles = *value;
            // Cuts one style off the front each time round. For "class,lower" the comma is at 5,
            // "class" is applied and 6 characters are dropped; "lower" then has no comma and ends
            // the loop. Of two opposite styles the later wins. An empty item, as after a trailing
            // comma, is refused as unknown.
            while (true) {
                const std::size_t comma = styles.find(',');
                const std::string_view style = styles.substr(0, comma);
                if (style == "inline") {
                    request.output.html5Style = Html5StyleMode::inlineStyle;
                } else if (style == "class") {
                    request.output.html5Style = Html5StyleMode::classNames;
                } else if (style == "lower") {
                    request.output.lowerCaseTags = true;
                } else if (style == "upper") {
                    request.output.lowerCaseTags = false;
                } else if (style == "booktabs") {
                    request.output.latexBooktabs = true;
                } else if (style == "html-tables") {
                    request.output.markdownHtmlTables = true;
                } else {
                    return ArgumentError("unknown style '" + std::string(style) +
                                         "' (inline, class, lower, upper, booktabs, "
                                         "html-tables)");
                }
                if (comma == std::string_view::npos) {
                    break;
                }
                styles.remove_prefix(comma + 1);
            }
        }
    }
    return request;
}

} // namespace cq
