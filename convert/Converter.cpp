#include "convert/Converter.h"

#include "forms/TableForms.h"
#include "html/TableHtml.h"
#include "import/DelimitedSlices.h"
#include "import/TableImport.h"
#include "model/TableLimits.h"
#include "setup/OutputSettings.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>
#include <vector>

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

void Say(std::string_view text) {
    std::string line = std::string(kProgram) + ": " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int ArgumentError(std::string_view text) {
    Say(text);
    Say("Try 'cellquilt convert --help' for more information.");
    return 2;
}

enum class InputForm { html, csv, tsv };

struct Request {
    std::optional<InputForm> from;
    std::size_t table = 1;
    OutputSettings output;
    std::optional<int> headerRows;
    std::string input = "-";
    std::string outputFile = "-";
};

std::optional<std::size_t> PositiveNumber(std::string_view text, std::size_t least) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < least) {
        return std::nullopt;
    }
    return value;
}

// The request, or the exit code for --help, --version or bad arguments.
std::variant<Request, int> ParseArguments(int argc, char** argv) {
    Request request;
    request.output.form = HtmlForm::html5;
    bool inputGiven = false;
    bool optionsEnd = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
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
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = std::string(argument.substr(equals + 1));
        }
        static constexpr std::string_view kValued[] = {
            "-f", "--from", "-t", "--to", "-o", "--output", "--table", "--style", "--header-rows"};
        if (std::find(std::begin(kValued), std::end(kValued), name) == std::end(kValued)) {
            return ArgumentError("unknown option '" + std::string(argument) + "'");
        }
        if (!value) {
            if (i + 1 >= argc) {
                return ArgumentError("option '" + name + "' needs a value");
            }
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
            if (!number || *number > static_cast<std::size_t>(INT32_MAX)) {
                return ArgumentError("--header-rows takes a number from 0, not '" + *value + "'");
            }
            request.headerRows = static_cast<int>(*number);
        } else {
            std::string_view styles = *value;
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

// The input's bytes: a regular file mapped (so that its pages can be given back once read),
// anything else read whole.
class InputBytes {
public:
    ~InputBytes() {
        if (mapped_ != nullptr) {
            munmap(mapped_, size_);
        }
    }
    // Empty on success, else the system's reason.
    std::string Open(const std::string& name) {
        const int fd = name == "-" ? STDIN_FILENO : open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return std::strerror(errno);
        }
        std::string failure;
        struct stat status {};
        if (fd != STDIN_FILENO && fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_size > 0) {
            size_ = static_cast<std::size_t>(status.st_size);
            void* mapped = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped == MAP_FAILED) {
                failure = std::strerror(errno);
            } else {
                mapped_ = static_cast<char*>(mapped);
                madvise(mapped_, size_, MADV_SEQUENTIAL);
            }
        } else {
            char chunk[1 << 16];
            for (;;) {
                const ssize_t got = read(fd, chunk, sizeof chunk);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    failure = std::strerror(errno);
                    break;
                }
                if (got == 0) {
                    break;
                }
                read_.append(chunk, static_cast<std::size_t>(got));
            }
        }
        if (fd != STDIN_FILENO) {
            close(fd);
        }
        return failure;
    }
    std::string_view Bytes() const {
        return mapped_ != nullptr ? std::string_view(mapped_, size_) : std::string_view(read_);
    }
    // The mapped pages read through go back to the system; read again, they come back. A new
    // reading from the start begins with `Restart`.
    void Restart() {
        Release(mapped_ + size_);
        released_ = 0;
    }
    // `at` points into the bytes; a text decoded from them elsewhere has nothing to release.
    void Release(const char* at) {
        if (mapped_ == nullptr || at < mapped_ || at > mapped_ + size_) {
            return;
        }
        const auto position = static_cast<std::size_t>(at - mapped_);
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        const std::size_t end = position / page * page;
        if (end > released_) {
            madvise(mapped_ + released_, end - released_, MADV_DONTNEED);
            released_ = end;
        }
    }

private:
    char* mapped_ = nullptr;
    std::size_t size_ = 0;
    std::size_t released_ = 0;
    std::string read_;
};

// Standard output or a file, written in blocks.
class OutputBytes {
public:
    ~OutputBytes() {
        if (fd_ > STDOUT_FILENO) {
            close(fd_);
        }
    }
    // The file is made or emptied by the first write only, so that bad input leaves it as it
    // was.
    explicit OutputBytes(const std::string& name)
        : file_(name), name_(name == "-" ? "standard output" : name) {}
    // Writes what `text` holds once it is large, or always when `all`; false on a failure.
    bool Write(std::string& text, bool all) {
        if (!all && text.size() < (1u << 20)) {
            return true;
        }
        if (fd_ < 0) {
            fd_ = file_ == "-"
                      ? STDOUT_FILENO
                      : open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (fd_ < 0) {
                failure_ = std::strerror(errno);
                return false;
            }
        }
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t wrote = write(fd_, text.data() + done, text.size() - done);
            if (wrote < 0 && errno == EINTR) {
                continue;
            }
            if (wrote < 0) {
                failure_ = std::strerror(errno);
                return false;
            }
            done += static_cast<std::size_t>(wrote);
        }
        text.clear();
        return true;
    }
    const std::string& Name() const { return name_; }
    const std::string& Failure() const { return failure_; }

private:
    int fd_ = -1;
    std::string file_;
    std::string name_;
    std::string failure_;
};

std::string RefusalText(ImportRefusal refusal) {
    switch (refusal) {
    case ImportRefusal::noTable:
        return "holds no table";
    case ImportRefusal::noCells:
        return "its table has no cell";
    case ImportRefusal::tooLarge:
        return "its table is larger than 200 columns x 1000 rows";
    case ImportRefusal::utf16leWithoutMark:
        return "is UTF-16 (little-endian) without a byte-order mark";
    case ImportRefusal::utf16beWithoutMark:
        return "is UTF-16 (big-endian) without a byte-order mark";
    case ImportRefusal::utf32leWithoutMark:
        return "is UTF-32 (little-endian) without a byte-order mark";
    case ImportRefusal::utf32beWithoutMark:
        return "is UTF-32 (big-endian) without a byte-order mark";
    }
    return "gives no table";
}

// What the form could not hold, said as the window's status bar says it.
void SayNotes(const Request& request, const FormNotes& notes) {
    const std::string_view form = OutputFormNameOf(request.output.language, request.output.form);
    static constexpr std::pair<FormLoss, std::string_view> kLosses[] = {
        {lostBlocks, "merged cells"},
        {lostHeaderRows, "header rows after the first"},
        {lostHeaderCells, "header cells outside the header rows"},
        {lostFooterRows, "footer rows"},
        {lostCaption, "the caption"},
        {lostCellAlignments, "cell and row alignments"},
    };
    if (notes.writtenAsHtml) {
        Say("warning: " + std::string(form) + ": the table was written in the HTML5 form");
    }
    std::string lost;
    for (const auto& [loss, text] : kLosses) {
        if ((notes.losses & loss) != 0) {
            lost += (lost.empty() ? "" : ", ") + std::string(text);
        }
    }
    if (!lost.empty()) {
        Say("warning: " + std::string(form) + " cannot hold " + lost);
    }
    if (!notes.keptMarkup.empty()) {
        const KeptMarkupCell& first = notes.keptMarkup.front();
        std::string text = "warning: " + std::string(form) + ": the markup of cell " +
                           std::to_string(first.col) + "," + std::to_string(first.row);
        if (notes.keptMarkup.size() > 1) {
            text += " (and " + std::to_string(notes.keptMarkup.size() - 1) + " more cells)";
        }
        Say(text + " was written as text");
    }
}

void MergeNotes(FormNotes& into, const FormNotes& from) {
    into.losses |= from.losses;
    into.writtenAsHtml = into.writtenAsHtml || from.writtenAsHtml;
    into.keptMarkup.insert(into.keptMarkup.end(), from.keptMarkup.begin(), from.keptMarkup.end());
}

// A whole table in the output's form.
bool WriteTable(const Request& request, const TableDocument& doc, OutputBytes& out,
                FormNotes& notes) {
    std::string text = BuildOutputMarkup(doc, request.output, &notes);
    return out.Write(text, true);
}

// The first `rows` rows of a table read from separated text as its header rows, their cells
// header cells.
void MarkHeaderRows(TableDocument& doc, int rows) {
    doc.headerRows = std::min(rows, doc.DataRowCount());
    for (int r = 1; r <= doc.headerRows; ++r) {
        for (int c = 1; c < doc.grid.ColCount(); ++c) {
            doc.grid.Record(c, r).header = true;
        }
    }
}

constexpr int kSliceRows = 4096;
constexpr std::size_t kCharsetPrefix = 1u << 20;

int ConvertDelimited(const Request& request, InputBytes& input, char separator, OutputBytes& out,
                     const std::string& inputName) {
    std::string_view bytes = input.Bytes();
    std::string decoded;
    DelimitedCharset charset = DelimitedCharset::utf8;
    if (MarkedUnicodeForm(bytes) != UnicodeForm::none) {
        decoded = DecodeTextFile(bytes);
        bytes = decoded;
    } else if (const UnicodeForm unmarked = UnmarkedUnicodeForm(bytes);
               unmarked != UnicodeForm::none) {
        Say(inputName + ":1: " +
            RefusalText(unmarked == UnicodeForm::utf16le   ? ImportRefusal::utf16leWithoutMark
                        : unmarked == UnicodeForm::utf16be ? ImportRefusal::utf16beWithoutMark
                        : unmarked == UnicodeForm::utf32le ? ImportRefusal::utf32leWithoutMark
                                                           : ImportRefusal::utf32beWithoutMark));
        return 1;
    } else {
        if (bytes.starts_with("\xEF\xBB\xBF")) {
            bytes.remove_prefix(3);
        }
        charset = CharsetOfDelimitedText(bytes.substr(0, kCharsetPrefix));
    }
    const DelimitedShape shape = MeasureDelimitedText(
        bytes, separator, charset, [&](std::size_t at) { input.Release(bytes.data() + at); });
    input.Restart();
    if (shape.fault) {
        Say(inputName + ":" + std::to_string(shape.fault->line) + ": " +
            (shape.fault->kind == DelimitedFaultKind::unclosedQuote
                 ? "a quoted field is never closed"
                 : "not UTF-8, though the text began as UTF-8"));
        return 1;
    }
    if (shape.rows == 0) {
        Say(inputName + ": " + RefusalText(ImportRefusal::noCells));
        return 1;
    }
    const int headerRows = request.headerRows.value_or(0);
    DelimitedSlices slices(bytes, separator, charset, shape.columns, request.output.lowerCaseTags);
    TableDocument doc;
    const std::unique_ptr<FormWriter> writer = MakeFormWriter(request.output);
    FormNotes notes;
    if (!writer || writer->WholeTableOnly()) {
        slices.Next(doc, static_cast<int>(std::min<std::size_t>(shape.rows, INT32_MAX - 1)));
        MarkHeaderRows(doc, headerRows);
        const bool written = WriteTable(request, doc, out, notes);
        SayNotes(request, notes);
        return written ? 0 : 1;
    }
    // A slice at a time, the table's header rows in the first slices. The fields are plain
    // text, whose cells hold no markup to note.
    std::string text;
    int rowsWritten = 0;
    bool begun = false;
    while (slices.Next(doc, kSliceRows)) {
        input.Release(bytes.data() + slices.Position());
        const int sliceRows = doc.DataRowCount();
        MarkHeaderRows(doc, std::clamp(headerRows - rowsWritten, 0, sliceRows));
        if (!begun) {
            writer->Begin(doc, text);
            begun = true;
        }
        writer->Rows(doc, 1, sliceRows, text);
        rowsWritten += sliceRows;
        if (!out.Write(text, false)) {
            break;
        }
    }
    writer->End(doc, text);
    const bool written = out.Failure().empty() && out.Write(text, true);
    MergeNotes(notes, writer->Notes());
    SayNotes(request, notes);
    return written ? 0 : 1;
}

int ConvertPage(const Request& request, const InputBytes& input, OutputBytes& out,
                const std::string& inputName) {
    TableDocument base;
    CellReading reading;
    reading.withoutProducerNoise = true;
    reading.lowerCaseTags = request.output.lowerCaseTags;
    ImportedTable read =
        ImportTableFile(input.Bytes(), "input.html", reading, base, request.table - 1);
    if (!read.table) {
        if (read.refusal == ImportRefusal::noTable && request.table > 1) {
            const ImportedTable first = ImportTableFile(input.Bytes(), "input.html", reading, base);
            if (first.table || !first.pageTables.empty()) {
                Say(inputName + ": holds " + std::to_string(first.pageTables.size()) +
                    " table(s); there is no table " + std::to_string(request.table));
                return 1;
            }
        }
        std::string where = inputName;
        if (read.tableIndex < read.pageTables.size()) {
            where += ":" + std::to_string(read.pageTables[read.tableIndex].line);
        }
        Say(where + ": " + RefusalText(read.refusal));
        return 1;
    }
    TableDocument& doc = *read.table;
    if (request.headerRows) {
        doc.headerRows = *request.headerRows;
    }
    FormNotes notes;
    const bool written = WriteTable(request, doc, out, notes);
    SayNotes(request, notes);
    return written ? 0 : 1;
}

} // namespace

bool IsConverterCall(int argc, char** argv) {
    return argc >= 2 && std::string_view(argv[1]) == "convert";
}

int RunConverter(int argc, char** argv) {
    const std::variant<Request, int> parsed = ParseArguments(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) {
        return *code;
    }
    const Request& request = std::get<Request>(parsed);
    const std::string inputName = request.input == "-" ? "standard input" : request.input;
    InputForm from = InputForm::html;
    if (request.from) {
        from = *request.from;
    } else if (const std::optional<char> separator = SeparatorOfFile(request.input)) {
        from = *separator == ',' ? InputForm::csv : InputForm::tsv;
    }
    InputBytes input;
    if (const std::string failure = input.Open(request.input); !failure.empty()) {
        Say("cannot read " + inputName + ": " + failure);
        return 1;
    }
    OutputBytes out(request.outputFile);
    const int code =
        from == InputForm::html
            ? ConvertPage(request, input, out, inputName)
            : ConvertDelimited(request, input, from == InputForm::csv ? ',' : '\t', out, inputName);
    if (!out.Failure().empty()) {
        Say("cannot write " + out.Name() + ": " + out.Failure());
        return 1;
    }
    return code;
}

} // namespace cq
