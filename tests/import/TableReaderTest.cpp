#include "import/TableReader.h"
#include "files/FileRead.h"
#include "import/HtmlFileText.h"
#include "import/ImportFixtures.h"
#include "import/TableTransfer.h"
#include "model/CellMerge.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

namespace cq {
namespace {

using testing::ReadFixture;

// The reading the window asks for by default, its fields passed on to the reader.
const CellReading kReading{.withoutProducerNoise = true, .lowerCaseTags = true};

using testing::TempFolder;

const ReaderProgram kProgram{CELLQUILT_TABLE_READER, {}};

std::string Repeated(std::string_view part, std::size_t times) {
    std::string text;
    // The final length is known, so one allocation is enough. This matters for the largest text
    // here, 1000 rows of 5004 bytes each.
    text.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += part;
    }
    return text;
}

// One table cell holding `depth` nested elements of `tag`.
std::string Nested(std::string_view open, std::string_view close, std::size_t depth) {
    // Opening and closing tags come in equal numbers: for "<b>", "</b>" and a depth of 2 the text
    // is "<b><b>x</b></b>".
    return Repeated(open, depth) + "x" + Repeated(close, depth);
}

// A base whose fields the reader must carry over.
TableDocument Base() {
    // Both sides of a comparison start from this base, so a field lost on the way to the reader
    // shows up as differing bytes wherever its value is not the default.
    TableDocument base;
    base.coveredCellText = "(joined)";
    base.oneLineRows = false;
    base.border = 3;
    base.width = "80%";
    base.frame = 8;
    base.rules = 5;
    return base;
}

ReaderOutcome ReadClipboard(std::string_view html, std::string_view text,
                            const ReaderLimits& limits = {},
                            const ReaderProgram& program = kProgram) {
    // The request carries both texts itself, so there is no file to hand over and the descriptor
    // is -1.
    TableReading reading(program, limits, ClipboardRequest(html, text, kReading, Base()), -1);
    return reading.WaitAndFinish();
}

ReaderOutcome ReadFile(const std::filesystem::path& path, const ReaderLimits& limits = {},
                       const ReaderProgram& program = kProgram) {
    const OpenedFile file = OpenFileToRead(path, kMaxTableFileBytes);
    EXPECT_GE(file.descriptor, 0) << path;
    TableReading reading(program, limits, FileRequest(path, kReading, Base()), file.descriptor);
    ::close(file.descriptor);
    return reading.WaitAndFinish();
}

// The same table, or the same refusal, read in this process.
void ExpectSame(const ReaderOutcome& outcome, const ImportedTable& here, const std::string& what) {
    // This ends only the helper, not the calling test, so a failure in one fixture still lets the
    // next ones run. Past it, the outcome is known to hold an answer worth comparing.
    ASSERT_EQ(outcome.failure, ReaderFailure::none) << what;
    EXPECT_EQ(TableTransferBytes(outcome.imported), TableTransferBytes(here)) << what;
}

TEST(TableReader, FilesAndClipboardReadApartAsInThisProcess) {
    TempFolder folder;
    const char* fixtures[] = {"cp932-meta.html",        "nested.html", "no-table.html",
                              "overlapping-spans.html", "ragged.html", "spreadsheet-clipboard.html",
                              "web-page-groups.html"};
    for (const char* name : fixtures) {
        const std::string bytes = ReadFixture(name);
        // The clipboard gives UTF-8.
        const std::string html = DecodeHtmlFile(bytes);
        ExpectSame(ReadFile(std::string(CELLQUILT_TEST_FIXTURES) + "/" + name),
                   ImportTableFile(bytes, name, kReading, Base()), name);
        ExpectSame(ReadClipboard(html, "a\tb\n"),
                   ImportClipboardTable(html, "a\tb\n", kReading, Base()),
                   std::string("clipboard ") + name);
    }
    const std::string csv = "a,\"b\r\nc\",<d>\r\n1,2\r\n\xE8\xA1\xA8,,\r\n";
    const std::filesystem::path csvPath = folder.Path() / "t.CSV";
    std::ofstream(csvPath, std::ios::binary) << csv;
    const ImportedTable csvHere = ImportTableFile(csv, csvPath, kReading, Base());
    // A separated file within the size is read in this process, whatever the reader; past it,
    // apart as a page is.
    const ReaderProgram missing{"/no/such/program", {}};
    ExpectSame(ReadFile(csvPath, {}, missing), csvHere, "csv");
    ReaderLimits apart;
    apart.separatedInProcessBytes = csv.size() - 1;
    ExpectSame(ReadFile(csvPath, apart), csvHere, "csv apart");
    EXPECT_EQ(ReadFile(csvPath, apart, missing).failure, ReaderFailure::notStarted);
    ExpectSame(ReadClipboard("", "\t\n"), ImportClipboardTable("", "\t\n", kReading, Base()),
               "tsv");
    EXPECT_TRUE(ReadClipboard("<p>no table</p>", "x").imported.textsOnly);
}

// The parser library frees its tree one level of nesting per call; the reader has the stack
// for it and gives the table.
TEST(TableReader, DeeplyNestedTablesGiveTheirTable) {
    const std::string html = "<table><tr><td>" +
                             Nested("<table><tr><td>", "</td></tr></table>", 100'000) +
                             "</td></tr></table>";
    const ReaderOutcome outcome = ReadClipboard(html, "");
    ASSERT_EQ(outcome.failure, ReaderFailure::none);
    ASSERT_TRUE(outcome.imported.table);
    // The nested tables all lie inside the outer table's single cell and add no columns to it.
    EXPECT_EQ(outcome.imported.table->DataColCount(), 1);
}

TEST(TableReader, ReaderThatEndsWithoutATableIsReportedWithHowItEnded) {
    struct Case {
        const char* script;
        ReaderFailure failure;
        int detail;
        bool bySignal;
    };
    const Case cases[] = {
        {"kill -SEGV $$", ReaderFailure::crashed, SIGSEGV, true},
        {"exit 9", ReaderFailure::crashed, 9, false},
        {"kill -XCPU $$", ReaderFailure::timeLimit, 0, false},
        {"exit 3", ReaderFailure::memoryLimit, 0, false},
        {"printf CQTT >&4", ReaderFailure::badAnswer, 0, false},
        {"printf 'CQTT\\004\\000\\000' >&4; printf x >&4", ReaderFailure::badAnswer, 0, false},
        // An answer on the output instead of the answer's memory is no answer.
        {"printf 'CQTT\\004\\000\\000'", ReaderFailure::badAnswer, 0, false},
    };
    for (const Case& c : cases) {
        const ReaderOutcome outcome =
            ReadClipboard("<table><tr><td>x</table>", "", {}, {"/bin/sh", {"-c", c.script, "sh"}});
        EXPECT_EQ(outcome.failure, c.failure) << c.script;
        EXPECT_EQ(outcome.detail, c.detail) << c.script;
        EXPECT_EQ(outcome.bySignal, c.bySignal) << c.script;
        EXPECT_FALSE(outcome.imported.table) << c.script;
    }
    const ReaderOutcome missing = ReadClipboard("", "", {}, {"/no/such/program", {}});
    EXPECT_EQ(missing.failure, ReaderFailure::notStarted);
    EXPECT_EQ(missing.detail, ENOENT);
}

// 100,000 nested divs in one cell keep the parser busy for about a minute.
std::string SlowPage() {
    return "<table><tr><td>" + Nested("<div>", "</div>", 100'000) + "</td></tr></table>";
}

TEST(TableReader, LimitsEndTheReaderAndSayWhichOneIt) {
    ReaderLimits cpu;
    // This limit counts processor time, while the wait below counts elapsed time. Each gets its
    // own ReaderLimits, so the other stays at its default.
    cpu.cpuSeconds = 1;
    EXPECT_EQ(ReadClipboard(SlowPage(), "", cpu).failure, ReaderFailure::timeLimit);

    ReaderLimits wait;
    wait.wait = std::chrono::milliseconds(300);
    EXPECT_EQ(ReadClipboard(SlowPage(), "", wait).failure, ReaderFailure::waitLimit);

    // The skip returns from the test, so the memory case has to come last; the two limits above
    // are checked in every build.
    if (!kReaderMemoryLimited) {
        GTEST_SKIP() << "the sanitizers' builds read without a memory limit";
    }
    ReaderLimits memory;
    // 300 << 20 is 314,572,800 bytes, below what the parser needs for the cells that follow. Their
    // text is only about 5 MB, so it is the parsed tree that reaches the limit.
    memory.memoryBytes = std::size_t{300} << 20;
    // A million cells take the parser about 400 MB.
    const std::string cells = "<table>" + Repeated("<tr>" + Repeated("<td>x", 1000), 1000);
    EXPECT_EQ(ReadClipboard(cells, "", memory).failure, ReaderFailure::memoryLimit);
}

TEST(TableReader, CancelEndsTheReaderAtOnce) {
    TableReading reading(kProgram, {}, ClipboardRequest(SlowPage(), "", kReading, Base()), -1);
    // A valid descriptor shows that the reader was started, so the cancelling below ends a running
    // process.
    ASSERT_GE(reading.OutputDescriptor(), 0);
    ::usleep(100'000);
    reading.Cancel();
    EXPECT_EQ(reading.Finish().failure, ReaderFailure::cancelled);

    // Waited for, the reading ends as soon as its cancel descriptor is readable, long before the
    // reader would have.
    int cancel[2];
    ASSERT_EQ(::pipe(cancel), 0);
    TableReading waited(kProgram, {}, ClipboardRequest(SlowPage(), "", kReading, Base()), -1);
    // WaitAndFinish blocks this thread, so the byte that makes the cancel descriptor readable has
    // to come from another one.
    std::thread canceller([&] {
        ::usleep(100'000);
        ASSERT_EQ(::write(cancel[1], "x", 1), 1);
    });
    const auto start = std::chrono::steady_clock::now();
    // EXPECT and not ASSERT: returning before the join below would destroy a joinable std::thread,
    // which ends the whole test program.
    EXPECT_EQ(waited.WaitAndFinish(cancel[0]).failure, ReaderFailure::cancelled);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // The thread writes to the pipe, so it must be done before the two ends are closed.
    canceller.join();
    ::close(cancel[0]);
    ::close(cancel[1]);
}

TEST(TableReader, OnlyTheModesOwnArgumentsStartTheReader) {
    // The one accepted form. Each call below departs from it in a single point: another word in
    // place of the mode, too few arguments, or a file name that merely begins with the mode's
    // word.
    const char* reader[] = {"cellquilt", "--cellquilt-table-reader", "1", "2048", "20"};
    EXPECT_TRUE(IsTableReaderCall(5, reader));
    const char* version[] = {"cellquilt", "HTML4.01", "1", "2048", "20"};
    EXPECT_FALSE(IsTableReaderCall(5, version));
    EXPECT_FALSE(IsTableReaderCall(2, reader));
    const char* file[] = {"cellquilt", "--cellquilt-table-reader.html", "1", "2048", "20"};
    EXPECT_FALSE(IsTableReaderCall(5, file));
}

// The window takes only a well-formed answer whose table holds the model invariant.
TEST(TableTransfer, OnlyAnExactFormOfAValidTableIsTaken) {
    TableDocument doc = Base();
    doc.grid.Reset(4, 3);
    InitTableModel(doc);
    doc.grid.SetText(1, 1, "表");
    doc.caption = "c";
    doc.headerRows = 1;
    JoinCells(doc, GridRect{2, 1, 3, 2});
    const ImportedTable table{doc, {}, false};
    const std::string bytes = TableTransferBytes(table);
    const std::optional<ImportedTable> back = TableFromTransfer(bytes);
    ASSERT_TRUE(back && back->table);
    EXPECT_EQ(TableTransferBytes(*back), bytes);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(TableFromTransfer(bytes.substr(0, size))) << size;
    }
    EXPECT_FALSE(TableFromTransfer(bytes + "x"));

    TableDocument broken = doc;
    broken.grid.Record(2, 2).merge = MergeRole::plain; // inside the block, not covered
    EXPECT_FALSE(TableFromTransfer(TableTransferBytes({broken, {}, false})));
    broken = doc;
    broken.grid.SetText(1, 2, "\xFF");
    EXPECT_FALSE(TableFromTransfer(TableTransferBytes({broken, {}, false})));
    broken = doc;
    broken.footerRows = 2;
    EXPECT_FALSE(TableFromTransfer(TableTransferBytes({broken, {}, false})));
    // The texts are checked as one run of bytes: each of two cells holding half a character
    // is refused, though the two together are well-formed.
    broken = doc;
    broken.grid.SetText(1, 2, "\xE8\xA1");
    broken.grid.SetText(2, 2, "");
    broken.grid.SetText(3, 2, "\xA8");
    EXPECT_FALSE(TableFromTransfer(TableTransferBytes({broken, {}, false})));

    // A record's role and header flag are values of their types.
    broken = doc;
    broken.grid.Record(1, 2).align = 0xAB;
    broken.grid.Record(1, 2).valign = 0xCD;
    const std::string marked = TableTransferBytes({broken, {}, false});
    ASSERT_TRUE(TableFromTransfer(marked));
    const std::size_t record = marked.find("\xAB\xCD") - 2;
    for (const auto& [at, value] : {std::pair{0, '\x03'}, std::pair{1, '\x02'}}) {
        std::string bytes = marked;
        bytes[record + at] = value;
        EXPECT_FALSE(TableFromTransfer(bytes)) << at;
    }

    const std::optional<ImportedTable> refusal =
        TableFromTransfer(TableTransferBytes({std::nullopt, ImportRefusal::tooLarge, false}));
    ASSERT_TRUE(refusal);
    EXPECT_FALSE(refusal->table);
    EXPECT_EQ(refusal->refusal, ImportRefusal::tooLarge);
}

} // namespace
} // namespace cq
