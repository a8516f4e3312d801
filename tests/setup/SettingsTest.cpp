/*
 * Pins down how the two INI files are read, which interface language is chosen and how a file is
 * found by name. Most settings tests write a small file into a temporary folder, pass its path to
 * ReadOwnSettings or ReadCompanionSettings and compare single fields of the result. The tables of
 * cases give each case a new folder, so no file carries over from one case to the next. Later
 * tests use long lines and large files to check that neither keys nor characters are lost, and
 * that reading stops cleanly at a limit.
 */
#include "setup/Settings.h"
#include "files/FileLookup.h"
#include "setup/UiLanguage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cq {
namespace {

using testing::TempFolder;

TEST(Settings, MissingFilesGiveEveryDefault) {
    TempFolder folder;
    // The folder is empty, so this path names no file; reading still yields a complete set of
    // values.
    const OwnSettings own = ReadOwnSettings(folder.Path() / "cellquilt.INI");
    EXPECT_TRUE(own.oneLineRows);
    EXPECT_EQ(own.coveredCellText, "[連結]");
    EXPECT_EQ(own.columnWidth, 64);
    EXPECT_EQ(own.rowHeight, 24);
    EXPECT_EQ(own.fixedColumnWidth, 32);
    EXPECT_EQ(own.fixedRowHeight, 12);
    EXPECT_EQ(own.previewCharset, "Shift_JIS");
    EXPECT_EQ(own.html5Style, Html5StyleMode::inlineStyle);
    EXPECT_EQ(own.html5Headers, Html5HeadersMode::automatic);
    // An empty optional means that the file makes no choice, which callers can tell apart from an
    // explicit 0, read as false.
    EXPECT_EQ(own.showBlocks, std::nullopt);
    EXPECT_EQ(own.showFormat, std::nullopt);
    EXPECT_EQ(own.showMarkup, std::nullopt);
    EXPECT_FALSE(own.pasteKeepsFormatting);
    EXPECT_EQ(own.cellEditing, std::nullopt);
    EXPECT_FALSE(own.markdownHtmlTables);
    EXPECT_FALSE(own.latexBooktabs);
    EXPECT_EQ(own.language, std::nullopt);
    EXPECT_EQ(own.border, 0);
    EXPECT_EQ(own.width, "");
    EXPECT_EQ(own.frame, 0);
    EXPECT_EQ(own.rules, 0);
    const CompanionSettings companion = ReadCompanionSettings(folder.Path() / "WEFTPAD.INI");
    EXPECT_EQ(companion.browser, "");
    EXPECT_FALSE(companion.lowerCaseTags);
}

// Each case is one file; the check names the value that the reading rules must give.
TEST(Settings, ReadingRules) {
    struct Case {
        const char* what;
        const char* ini;
        // A plain function pointer is enough because the lambdas capture nothing. Each one checks
        // only the fields its case is about.
        void (*check)(const OwnSettings&);
    };
    const Case cases[] = {
        {"names in any case", "[SETTING]\ncolwidth=80\nROWHEIGHT=30\n[tableattribute]\nBORDER=2\n",
         [](const OwnSettings& s) {
             EXPECT_EQ(s.columnWidth, 80);
             EXPECT_EQ(s.rowHeight, 30);
             EXPECT_EQ(s.border, 2);
         }},
        {"booleans as integers",
         "[setting]\nShortOutput=0\nShowBlocks=1\nShowFormat=-2\nShowMarkup=0\n"
         "pastekeepsformatting=1\nCELLEDITING=7\nMarkdownHtmlTables=1\nLATEXBOOKTABS=1\n",
         [](const OwnSettings& s) {
             // ShortOutput is the key behind oneLineRows, which is true by default, so only a 0
             // shows that the key was read.
             EXPECT_FALSE(s.oneLineRows);
             EXPECT_EQ(s.showBlocks, true);
             // Any integer other than 0 counts as true, so -2 here and 7 for CELLEDITING both turn
             // their setting on.
             EXPECT_EQ(s.showFormat, true);
             EXPECT_EQ(s.showMarkup, false);
             EXPECT_TRUE(s.pasteKeepsFormatting);
             EXPECT_EQ(s.cellEditing, true);
             EXPECT_TRUE(s.markdownHtmlTables);
             EXPECT_TRUE(s.latexBooktabs);
         }},
        {"low 8 bits of frame and rules", "[TableAttribute]\nFrame=257\nRules=-1\n",
         [](const OwnSettings& s) {
             // 257 is 0x101, whose low 8 bits are 1; -1 has all bits set, which leaves 255.
             EXPECT_EQ(s.frame, 1);
             EXPECT_EQ(s.rules, 255);
         }},
        {"values that are not decimal integers read as defaults",
         "[setting]\nColWidth=abc\nRowHeight=0x20\nBorderColWidth=12px\nShortOutput=yes\n"
         "[TableAttribute]\nBorder=99999999999\nFrame=\nRules=+-1\n",
         [](const OwnSettings& s) {
             EXPECT_EQ(s.columnWidth, 64);
             // 0x20 must give neither 32 nor the 0 before the x: a value is taken whole or not at
             // all. In the same way 12px gives the default 32, not 12.
             EXPECT_EQ(s.rowHeight, 24);
             EXPECT_EQ(s.fixedColumnWidth, 32);
             EXPECT_TRUE(s.oneLineRows);
             // 99999999999 does not fit in a 32-bit int and falls back to 0 instead of being
             // clamped or wrapped. An empty value and one with two signs fall back as well.
             EXPECT_EQ(s.border, 0);
             EXPECT_EQ(s.frame, 0);
             EXPECT_EQ(s.rules, 0);
         }},
        {"negative grid sizes read as defaults, a negative border stays",
         "[setting]\nColWidth=-5\nBorderRowHeight=-1\n[TableAttribute]\nBorder=-3\n",
         [](const OwnSettings& s) {
             EXPECT_EQ(s.columnWidth, 64);
             EXPECT_EQ(s.fixedRowHeight, 12);
             // Only the grid sizes have a lower bound; the border is passed on with its sign.
             EXPECT_EQ(s.border, -3);
         }},
        {"strings kept as written, the first of two keys wins",
         "[setting]\nConnectionString=<joined>\nConnectionString=second\nShiftJIS=EUC-JP\n"
         "[TableAttribute]\nWidth=80%\n",
         [](const OwnSettings& s) {
             // The second ConnectionString is ignored, so a later duplicate never overrides an
             // earlier key.
             EXPECT_EQ(s.coveredCellText, "<joined>");
             EXPECT_EQ(s.previewCharset, "EUC-JP");
             EXPECT_EQ(s.width, "80%");
         }},
        {"a key in the wrong section or before any section is not read",
         "ColWidth=99\n[Prog]\nRowHeight=99\n",
         [](const OwnSettings& s) {
             // The first ColWidth stands before any section header and RowHeight stands under
             // [Prog], so both sizes keep their defaults.
             EXPECT_EQ(s.columnWidth, 64);
             EXPECT_EQ(s.rowHeight, 24);
         }},
        {"blanks around names and values, comment lines and lines without a key",
         "; note\n  [ setting ]  \n# ColWidth=1\n  ColWidth  =  70  \nRowHeight\n"
         "ConnectionString = a ; b \n",
         [](const OwnSettings& s) {
             // The line starting with # would give 1 if it were read as a key. Blanks are trimmed
             // around the section name, the key and the value.
             EXPECT_EQ(s.columnWidth, 70);
             // RowHeight without an equals sign is skipped and does not disturb the lines after
             // it.
             EXPECT_EQ(s.rowHeight, 24);
             // A semicolon starts a comment only at the head of a line; inside a value it is kept,
             // as are the inner blanks.
             EXPECT_EQ(s.coveredCellText, "a ; b");
         }},
        {"Html5Style: class in any case gives class names", "[setting]\nhtml5style=CLASS\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.html5Style, Html5StyleMode::classNames); }},
        {"Html5Style: any other value gives style attributes",
         "[setting]\nHtml5Style=classes\n[TableAttribute]\nHtml5Style=class\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.html5Style, Html5StyleMode::inlineStyle); }},
        {"Html5Headers: scope and ids in any case", "[setting]\nhtml5headers=IDS\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.html5Headers, Html5HeadersMode::ids); }},
        {"Html5Headers: scope", "[setting]\nHtml5Headers=scope\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.html5Headers, Html5HeadersMode::scope); }},
        {"Html5Headers: any other value gives auto", "[setting]\nHtml5Headers=id\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.html5Headers, Html5HeadersMode::automatic); }},
        {"Language: ja or en in any case", "[setting]\nlanguage=EN\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.language, UiLanguage::english); }},
        {"Language: ja", "[setting]\nLanguage=ja\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.language, UiLanguage::japanese); }},
        {"Language: any other value leaves the choice to the system", "[setting]\nLanguage=en_US\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.language, std::nullopt); }},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF[setting]\nConnectionString=結合\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.coveredCellText, "結合"); }},
        // "結合" in CP932 is 8C 8B 8D 87.
        {"CP932 bytes", "[setting]\r\nConnectionString=\x8C\x8B\x8D\x87\r\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.coveredCellText, "結合"); }},
        // "[連結]" in CP932, with 0x5C inside a double-byte character ("表" is 95 5C).
        {"CP932 with a trail byte 0x5C", "[setting]\nConnectionString=[\x98\x41\x8C\x8B]\x95\x5C\n",
         [](const OwnSettings& s) { EXPECT_EQ(s.coveredCellText, "[連結]表"); }},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        // The trace adds the case's description to any failure inside the lambda, whose own line
        // would not say which file was read.
        SCOPED_TRACE(c.what);
        c.check(ReadOwnSettings(folder.Write("cellquilt.INI", c.ini)));
    }
}

// A size a screen cannot show reads as the key's default; the grid would otherwise allocate
// for it on every repaint.
TEST(Settings, GridSizesOutsideTheirRangeReadAsDefaults) {
    struct Case {
        const char* value;
        // The values expected when the same text is given to all four keys, in the order in which
        // the keys are written below.
        int colWidth, rowHeight, borderColWidth, borderRowHeight;
    };
    // The range ends at 1000 inclusive and starts at 1 for data cells but at 0 for the fixed
    // column and row. So "0" gives 64 and 24 for the first two and stays 0 for the others, while
    // "1001" gives all four defaults. A size out of range is replaced, not clamped to the nearest
    // end.
    const Case cases[] = {
        {"1000", 1000, 1000, 1000, 1000},
        {"1", 1, 1, 1, 1},
        // Data cells must stay visible; the fixed column and row may be hidden.
        {"0", 64, 24, 0, 0},
        {"1001", 64, 24, 32, 12},
        {"4000000", 64, 24, 32, 12},
        {"16777216", 64, 24, 32, 12},
        {"2147483647", 64, 24, 32, 12},
        {"-1", 64, 24, 32, 12},
        {"-2147483648", 64, 24, 32, 12},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string v = c.value;
        const OwnSettings s = ReadOwnSettings(folder.Write(
            "cellquilt.INI", "[setting]\nColWidth=" + v + "\nRowHeight=" + v +
                                 "\nBorderColWidth=" + v + "\nBorderRowHeight=" + v + "\n"));
        EXPECT_EQ(s.columnWidth, c.colWidth) << v;
        EXPECT_EQ(s.rowHeight, c.rowHeight) << v;
        EXPECT_EQ(s.fixedColumnWidth, c.borderColWidth) << v;
        EXPECT_EQ(s.fixedRowHeight, c.borderRowHeight) << v;
    }
}

TEST(Settings, CompanionKeys) {
    struct Case {
        const char* ini;
        const char* browser;
        bool lowerCaseTags;
    };
    // Quotes in the browser line are kept, since they mark off a program path with blanks from its
    // arguments. TagLower follows the rule for booleans: 2 and -1 are true.
    const Case cases[] = {
        {"[Prog]\nBrowser=/usr/bin/firefox\nTagLower=2\n", "/usr/bin/firefox", true},
        {"[prog]\nbrowser=\"/opt/my browser/run\" --new\ntaglower=0\n",
         "\"/opt/my browser/run\" --new", false},
        {"[Prog]\nTagLower=-1\n", "", true},
        {"[Other]\nBrowser=x\nTagLower=1\n", "", false},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const CompanionSettings s = ReadCompanionSettings(folder.Write("WEFTPAD.INI", c.ini));
        EXPECT_EQ(s.browser, c.browser) << c.ini;
        EXPECT_EQ(s.lowerCaseTags, c.lowerCaseTags) << c.ini;
    }
}

// Browser command lines and texts can be long; nothing is cut, and a CP932 line stays whole.
TEST(Settings, LongLinesAreReadWhole) {
    TempFolder folder;
    // The command line is well over 300 bytes, and TagLower on the next line shows that reading
    // goes on at the right place after it.
    std::string browser = "/opt/" + std::string(300, 'b') + "/browser --profile=x";
    const CompanionSettings companion = ReadCompanionSettings(
        folder.Write("WEFTPAD.INI", "[Prog]\nBrowser=" + browser + "\nTagLower=1\n"));
    EXPECT_EQ(companion.browser, browser);
    EXPECT_TRUE(companion.lowerCaseTags);

    std::string cp932;
    std::string utf8;
    // The value becomes 400 bytes in CP932 and 600 in UTF-8. Every second byte is 0x41, an ASCII
    // letter when taken alone, so a line split between the two bytes of a character would give
    // wrong text.
    for (int i = 0; i < 200; ++i) {
        cp932 += "\x98\x41"; // "連"
        utf8 += "連";
    }
    const OwnSettings own = ReadOwnSettings(folder.Write(
        "cellquilt.INI", "[setting]\r\nConnectionString=" + cp932 + "\r\nColWidth=9\r\n"));
    EXPECT_EQ(own.coveredCellText, utf8);
    // A key after the long line must still be found, so the rest of that line is not mistaken for
    // lines of its own.
    EXPECT_EQ(own.columnWidth, 9);
}

// Comment lines of Japanese text, 3 bytes a character, `bytes` in all: a cut at a round size
// most likely falls inside a character.
std::string JapaneseComments(std::size_t bytes) {
    std::string line = ";";
    // The line starts with 1 byte and grows by 6 a turn, ending at 205 bytes, or 206 with its
    // newline.
    while (line.size() < 200) {
        line += "連結";
    }
    line += "\n";
    std::string text;
    while (text.size() + line.size() <= bytes) {
        text += line;
    }
    // Semicolons fill what is left, so the size is exact and the last line is a comment too. For 5
    // MiB, 25450 lines of 206 bytes leave 180 bytes: 179 semicolons and the newline.
    return text + std::string(bytes - text.size() - 1, ';') + "\n";
}

// A large UTF-8 file is read whole and as UTF-8, keys at its end included.
TEST(Settings, LargeUtf8FileIsReadWhole) {
    TempFolder folder;
    const std::string head = "[setting]\nConnectionString=結合\n";
    // ColWidth lies behind more than 5 MiB of comments, so this holds only while
    // kSettingsReadLimit is larger than that.
    const OwnSettings s = ReadOwnSettings(
        folder.Write("cellquilt.INI", head + JapaneseComments(5 * 1024 * 1024) + "ColWidth=77\n"));
    EXPECT_EQ(s.coveredCellText, "結合");
    EXPECT_EQ(s.columnWidth, 77);
}

// Past the read limit the line that the limit cuts is not read, nor anything after it; the
// encoding is still judged right.
TEST(Settings, LinesPastTheReadLimitAreNotRead) {
    TempFolder folder;
    const std::string head = "[setting]\nConnectionString=結合\n";
    // Head and fill together end 10 bytes before the limit, which is the length of "RowHeight=".
    // The limit therefore falls between the equals sign and 55, and ColWidth lies wholly past it.
    const std::string fill = JapaneseComments(kSettingsReadLimit - head.size() - 10);
    // "RowHeight=55" starts within the limit and ends past it.
    const OwnSettings s =
        ReadOwnSettings(folder.Write("cellquilt.INI", head + fill + "RowHeight=55\nColWidth=77\n"));
    // This text comes out right only if the file is taken as UTF-8, although the limit cuts it.
    EXPECT_EQ(s.coveredCellText, "結合");
    EXPECT_EQ(s.rowHeight, 24);
    EXPECT_EQ(s.columnWidth, 64);
}

TEST(Settings, OwnSettingsFileIsNamedAfterTheExecutable) {
    // The extension .INI is added to a bare name and replaces an existing one such as .bin; the
    // folder stays the same.
    EXPECT_EQ(OwnSettingsPath("/opt/cq/cellquilt"), "/opt/cq/cellquilt.INI");
    EXPECT_EQ(OwnSettingsPath("/opt/cq/cellquilt.bin"), "/opt/cq/cellquilt.INI");
}

// The first of the system's interface languages as Qt gives it, then the setting over it.
TEST(UiLanguage, EnglishForAnEnglishSystemLanguageOrTheSetting) {
    struct Case {
        std::optional<UiLanguage> setting;
        const char* firstSystemLanguage;
        UiLanguage expected;
    };
    constexpr auto ja = UiLanguage::japanese;
    constexpr auto en = UiLanguage::english;
    const Case cases[] = {
        {std::nullopt, "en-US", en},
        {std::nullopt, "en_GB", en},
        {std::nullopt, "en", en},
        {std::nullopt, "EN-Latn-US", en},
        {std::nullopt, "ja-JP", ja},
        {std::nullopt, "C", ja},
        {std::nullopt, "POSIX", ja},
        {std::nullopt, "de-DE", ja},
        {std::nullopt, "", ja},
        {std::nullopt, "eng", ja},
        {std::nullopt, "ena-US", ja},
        {en, "ja-JP", en},
        {en, "C", en},
        {ja, "en-US", ja},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstSystemLanguage);
        // The part before the first hyphen or underscore must be exactly "en", in any case:
        // "EN-Latn-US" gives English, "eng" and "ena-US" do not. Everything else, the empty name
        // included, gives Japanese. A setting wins over the system in both directions.
        EXPECT_EQ(ChooseUiLanguage(c.setting, c.firstSystemLanguage), c.expected);
    }
}

TEST(FileLookup, ExactNameFirstThenAnyCase) {
    TempFolder folder;
    EXPECT_FALSE(FindInFolder(folder.Path(), "WEFTPAD.INI"));
    // The order of the writes matters: while only the lower-case file exists, the search has to
    // fall back to ignoring case, and the result carries the name found in the folder. Once both
    // exist, the exact name must win. This needs a file system that tells the two names apart.
    folder.Write("weftpad.ini", "");
    EXPECT_EQ(FindInFolder(folder.Path(), "WEFTPAD.INI"), folder.Path() / "weftpad.ini");
    folder.Write("WEFTPAD.INI", "");
    EXPECT_EQ(FindInFolder(folder.Path(), "WEFTPAD.INI"), folder.Path() / "WEFTPAD.INI");
    std::filesystem::create_directory(folder.Path() / "taglist.txt");
    EXPECT_FALSE(FindInFolder(folder.Path(), "TAGLIST.TXT")) << "a folder is not a file";
}

} // namespace
} // namespace cq
