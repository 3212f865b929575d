// The HTML and RTF exporters: their layout, escapes, classes, colour table and the file they write.
#include "core/output/uExport.h"
#include "core/output/uExportArgs.h"
#include "core/settings/settings_files.h"
#include "core/shell/uSysError.h"
#include "cli/uTextTool.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace nolk {
namespace {

// A coloured document built token by token, as the app fills it from the editor.
struct TDoc {
    // UTF-8 text with one style byte per text byte; each style byte indexes styles.
    std::string text;
    std::vector<uint8_t> styleBytes;
    std::vector<TExportStyle> styles;

    // Adds one style byte per byte of the piece, so a Cyrillic letter takes two. Returns the
    // document for chaining.
    TDoc& Add(std::string_view piece, uint8_t style) {
        text += piece;
        styleBytes.insert(styleBytes.end(), piece.size(), style);
        return *this;
    }
    TExportSource Source() const { return {text, styleBytes, styles}; }
};

// Plain text: one attribute, as the plain-text highlighter has.
TDoc PlainDoc(std::string_view text) {
    TDoc doc;
    // The single attribute is named Space, and its class space is what HtmlBody searches for.
    doc.styles = {{"Space"}};
    doc.Add(text, 0);
    return doc;
}

// Keywords in navy bold (two attributes alike), comments in green italic, the rest plain.
TDoc CodeDoc() {
    TDoc doc;
    // After the name come foreground, background and a style mask. Traced from the outputs below,
    // 1 is bold, 2 italic, 4 underline and 8 strikeout.
    doc.styles = {{"Default"},
                  {"Comment", 0x008000, kNoColour, 2},
                  {"Reserved_Word", 0x800000, kNoColour, 1},
                  {"Key.Word", 0x800000, kNoColour, 1}};
    // Styles 2 and 3 look alike, and both exports write if and do as one run ifdo under the first
    // style.
    doc.Add("int", 2).Add(" ", 0).Add("x", 0).Add("\n", 0).Add("if", 2).Add("do", 3);
    doc.Add(" // a<b", 1);
    return doc;
}

TExportOptions Titled(std::u16string title) {
    TExportOptions options;
    options.Title = std::move(title);
    return options;
}

// What the text part of an export of a one-line document is, between the head and the end.
std::string RtfBody(std::string_view text) {
    const std::string rtf = ExportText(TExportFormat::RTF, PlainDoc(text).Source(), {});
    const std::string start = "\\fs20 \\cf0 ";
    // Keeps what follows the first run's colour and drops the closing \par and brace, so this only
    // works for a one-run document starting at colour 0.
    const size_t from = rtf.find(start) + start.size();
    return rtf.substr(from, rtf.size() - from - std::string_view("\r\n\\par }").size());
}

std::string HtmlBody(std::string_view text) {
    const std::string html = ExportText(TExportFormat::HTML, PlainDoc(text).Source(), {});
    const std::string start = "<span class=\"space\">";
    const size_t from = html.find(start) + start.size();
    // The exporter ends the last line with CR LF before the closing spans even without a final
    // break, as after a<b in the page below.
    return html.substr(from, html.find("\r\n</span></span>") - from);
}

TEST(ExportHtml, LaysOutTheWholePage) {
    // The title's & becomes &amp;. Foreground 0x800000, stored blue-green-red, is written #000080.
    // Reserved_Word and Key.Word become reserved-word and key-word, and each LF is written as CR
    // LF.
    EXPECT_EQ(ExportText(TExportFormat::HTML, CodeDoc().Source(), Titled(u"t & u")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
              "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\r\n"
              "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
              "<head>\r\n"
              "<title>t &amp; u</title>\r\n"
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\r\n"
              "<meta name=\"generator\" content=\"NOLK HTML exporter\" />\r\n"
              "<style type=\"text/css\">\r\n"
              "<!--\r\n"
              "body { color: #000000; background-color: #FFFFFF; }\r\n"
              ".default { }\r\n"
              ".comment { color: #008000; font-style: italic; }\r\n"
              ".reserved-word { color: #000080; font-weight: bold; }\r\n"
              ".key-word { color: #000080; font-weight: bold; }\r\n"
              "-->\r\n"
              "</style>\r\n"
              "</head>\r\n"
              "<body>\r\n"
              "<pre>\r\n"
              "<code><span style=\"font: 10pt Courier New;\">"
              "<span class=\"reserved-word\">int</span><span class=\"default\"> x\r\n"
              "</span><span class=\"reserved-word\">ifdo</span>"
              "<span class=\"comment\"> // a&lt;b\r\n"
              "</span></span>\r\n"
              "</code></pre>\r\n"
              "</body>\r\n"
              "</html>");
}

TEST(ExportHtml, RulesHoldEveryStyleOfNamedAttributesAndTheSetUpColours) {
    TDoc doc = PlainDoc("x");
    // Unnamed styles get no rule even with a colour, and the style's own background stays out of
    // its rule. Mask 15 writes all four decorations. The body colours come from the options, so
    // 0x112233 is written #332211.
    doc.styles = {{"All", 0x0A0B0C, 0x123456, 15}, {""}, {"", 0xFF}};
    TExportOptions options;
    options.FontColour = 0x112233;
    options.Background = 0xF0E0D0;
    const std::string html = ExportText(TExportFormat::HTML, doc.Source(), options);
    EXPECT_NE(html.find("body { color: #332211; background-color: #D0E0F0; }\r\n"
                        ".all { color: #0C0B0A; font-weight: bold; font-style: italic; "
                        "text-decoration: underline; text-decoration: line-through; }\r\n"
                        "-->"),
              std::string::npos)
        << html;
}

// Shared by the HTML and RTF escape suites; in the RTF suite the html field holds the RTF text.
struct TEscapeCase {
    const char* name;
    std::string text;
    std::string html;
};

class ExportHtmlEscapes : public testing::TestWithParam<TEscapeCase> {};

TEST_P(ExportHtmlEscapes, WritesTheText) {
    EXPECT_EQ(HtmlBody(GetParam().text), GetParam().html);
}

// > is escaped but the apostrophe is not, and other UTF-8 passes unchanged. In the ill-formed row,
// C3 lacks its continuation byte and FF cannot start a sequence, so each gives one U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportHtmlEscapes,
    testing::Values(TEscapeCase{"Markup", "a<b & \"c\"", "a&lt;b &amp; &quot;c&quot;"},
                    TEscapeCase{"GreaterAndApostrophe", "x>'y'", "x&gt;'y'"},
                    TEscapeCase{"CyrillicAndTab", "Привет\tмир", "Привет\tмир"},
                    TEscapeCase{"BeyondTheBasicPlane", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    // Not allowed in XML even as a reference: the page must still parse.
                    TEscapeCase{"FormFeedAndNul", std::string("a\fb\0c", 5),
                                "a\xEF\xBF\xBD"
                                "b\xEF\xBF\xBD"
                                "c"},
                    TEscapeCase{"IllFormedUtf8", "a\xC3(\xFF", "a\xEF\xBF\xBD(\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

struct TClassCase {
    const char* name;
    const char* attribute;
    const char* cls;
};

class ExportClassNames : public testing::TestWithParam<TClassCase> {};

TEST_P(ExportClassNames, FollowTheRule) {
    EXPECT_EQ(ExportClassName(GetParam().attribute), GetParam().cls);
}

// The traced rule: ASCII letters are lowered, and digits and hyphens are kept. Dot and underscore
// become hyphens. Blanks, other punctuation and non-ASCII bytes are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportClassNames,
    testing::Values(TClassCase{"LowerCased", "Comment", "comment"},
                    TClassCase{"BlanksLeftOut", "Reserved Word", "reservedword"},
                    TClassCase{"DotAndUnderscoreAreHyphens", "Doc.Comment_Key", "doc-comment-key"},
                    TClassCase{"HyphenAndDigitsKept", "Html-Tag 2", "html-tag2"},
                    TClassCase{"PunctuationLeftOut", "String (\"double\")", "stringdouble"},
                    TClassCase{"NonAsciiLeftOut", "Ключ Key", "key"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportRtf, LaysOutTheWholeDocument) {
    // Colours are numbered by first use: the navy of int is cf0, the uncoloured default is cf1
    // (black here), and the comment green is cf2. \b0 and \i switch only what changes. The title
    // escapes braces but keeps &.
    EXPECT_EQ(ExportText(TExportFormat::RTF, CodeDoc().Source(), Titled(u"t & {u}")),
              "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deftab720"
              "{\\fonttbl{\\f0\\fmodern Courier New;}}\r\n"
              "{\\colortbl\\red0\\green0\\blue128;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}"
              "\r\n"
              "{\\info{\\comment Generated by the NOLK RTF exporter}\r\n"
              "{\\title t & \\{u\\}}}\r\n"
              "\\deflang1033\\pard\\plain\\f0\\fs20 "
              "\\cf0\\b int\\cf1\\b0  x\r\n"
              "\\par \\cf0\\b ifdo\\cf2\\b0\\i  // a<b\r\n"
              "\\par }");
}

TEST(ExportRtf, ColourTableInOrderOfFirstUseAndStylesOnAndOff) {
    TDoc doc;
    // Unused never appears in the text, so it gets no colour table entry.
    doc.styles = {{"Unused", 0x00FF00},
                  {"Blue", 0xFF0000, kNoColour, 4},
                  {"Red", 0x0000FF, kNoColour, 8},
                  {"AlsoBlue", 0xFF0000}};
    doc.Add("a", 2).Add("b", 1).Add("c", 3).Add("d", 2);
    const std::string rtf = ExportText(TExportFormat::RTF, doc.Source(), {});
    EXPECT_NE(rtf.find("{\\colortbl\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"),
              std::string::npos)
        << rtf;
    EXPECT_NE(rtf.find("\\fs20 \\cf0\\strike a\\cf1\\ul\\strike0 b\\ul0 c\\cf0\\strike d\r\n"),
              std::string::npos)
        << rtf;
}

class ExportRtfEscapes : public testing::TestWithParam<TEscapeCase> {};

TEST_P(ExportRtfEscapes, WritesTheText) {
    EXPECT_EQ(RtfBody(GetParam().text), GetParam().html);
}

// А is 1040, written with ? for readers without Unicode, and é stays in the 1252 page as \'e9. 가
// is 44032, written as 44032 - 65536 = -21504. The four-byte character becomes two signed UTF-16
// units. FF becomes U+FFFD, so 65533 - 65536 = -3.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportRtfEscapes,
    testing::Values(TEscapeCase{"CyrillicA", "А", "\\u1040?"},
                    TEscapeCase{"LatinEAcute", "é", "\\'e9"},
                    TEscapeCase{"Backslash", "\\", "\\\\"}, TEscapeCase{"Braces", "{x}", "\\{x\\}"},
                    TEscapeCase{"AsciiAsIs", "a<b & \"c\"", "a<b & \"c\""},
                    TEscapeCase{"AboveSigned16BitIsNegative", "가", "\\u-21504?"},
                    TEscapeCase{"SurrogatePair", "\xF0\x9F\x98\x80", "\\u-10179?\\u-8704?"},
                    // As \'85 a reader would see the 1252 page's ellipsis.
                    TEscapeCase{"C1Control", "\xC2\x85", "\\u133?"},
                    TEscapeCase{"IllFormedUtf8", "\xFF", "\\u-3?"},
                    // A raw NUL ends the document for many readers; the tab stays as it is.
                    TEscapeCase{"Controls", std::string("a\0\x01\tb", 5), "a\\'00\\'01\tb"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportText, SplitsLinesAtEveryBreak) {
    TDoc doc;
    doc.styles = {{"A"}, {"B", 0x0000FF}};
    // CR LF in two styles, a lone CR, a final LF (an empty last line), and text without styles.
    doc.Add("a\r", 0).Add("\nb\rc", 1).Add("\n", 0);
    doc.text += "tail";
    const std::string rtf = ExportText(TExportFormat::RTF, doc.Source(), {});
    // The CR LF split across two styles is one break, written in the style of its CR. The
    // styleless tail takes style 0, hence \cf0.
    EXPECT_NE(rtf.find("\\fs20 \\cf0 a\r\n\\par \\cf1 b\r\n\\par c\r\n\\par \\cf0 tail\r\n\\par }"),
              std::string::npos)
        << rtf;
    // Removes tail so the text ends with LF; HTML then writes the empty last line as a second CR
    // LF.
    doc.text.resize(doc.text.size() - 4);
    const std::string html = ExportText(TExportFormat::HTML, doc.Source(), {});
    EXPECT_NE(html.find("<span class=\"a\">a\r\n</span><span class=\"b\">b\r\nc\r\n\r\n</span>"
                        "</span>\r\n</code>"),
              std::string::npos)
        << html;
}

TEST(ExportText, StyleNumbersTheTableLacksTakeStyleZero) {
    TDoc doc;
    doc.styles = {{"Base", 0x0000FF}, {"Other", 0xFF0000}};
    doc.Add("a", 1).Add("b", 7).Add("c", 0);
    const std::string rtf = ExportText(TExportFormat::RTF, doc.Source(), {});
    // Style 7 lies beyond the two-entry table, so b takes Base like c and the two merge into bc.
    // Other, used first by a, is cf0.
    EXPECT_NE(rtf.find("\\fs20 \\cf0 a\\cf1 bc\r\n"), std::string::npos) << rtf;
}

TEST(ExportText, LargeDocumentIsHandedOverInPieces) {
    TDoc doc;
    doc.styles = {{"Key", 0xFF}, {"Text"}};
    // About 2.9 MB of input: each line is 7 bytes of keyword plus 22 bytes of text, with the
    // Cyrillic letters taking two bytes each.
    for (int i = 0; i < 100'000; ++i)
        doc.Add("keyword", 0).Add(" значение <x>\n", 1);
    size_t total = 0, largest = 0;
    // WriteHtml hands the page to the callback in pieces. The test expects more than 4 MB in all,
    // but no single piece of 128 KiB or more.
    WriteHtml(doc.Source(), {}, [&](std::string_view piece) {
        total += piece.size();
        largest = std::max(largest, piece.size());
    });
    EXPECT_GT(total, 4'000'000u);
    EXPECT_LT(largest, 128u * 1024);
}

TEST(ExportFileName, IsTheNameUpToItsLastDotWithoutFolder) {
    // Only a dot in the file name counts, so the dot in /the.texts/ is ignored. A name without a
    // dot comes back whole.
    EXPECT_EQ(ExportFileName(u"/texts/report.final.txt"), u"report.final");
    EXPECT_EQ(ExportFileName(u"/the.texts/report"), u"report");
    EXPECT_EQ(ExportFileName(u"notes"), u"notes");
}

TEST(ExportFormat, FiltersExtensionsAndNames) {
    EXPECT_EQ(ExportFilter(TExportFormat::HTML), u"HTML Документы (*.htm;*.html)|*.htm;*.html");
    EXPECT_EQ(ExportFilter(TExportFormat::RTF), u"Rich Text Формат  (*.rtf)|*.rtf");
    EXPECT_EQ(ExportDefaultExt(TExportFormat::HTML), u"htm");
    EXPECT_EQ(ExportDefaultExt(TExportFormat::RTF), u"rtf");
    TExportFormat format = TExportFormat::RTF;
    // Format names match without regard to case, and an unknown name gives false.
    EXPECT_TRUE(ExportFormatByName("HTML", format));
    EXPECT_EQ(format, TExportFormat::HTML);
    EXPECT_TRUE(ExportFormatByName("rtf", format));
    EXPECT_EQ(format, TExportFormat::RTF);
    EXPECT_FALSE(ExportFormatByName("pdf", format));
}

TEST(ExportArgs, FormatOptionsAndFiles) {
    // The positional order is format, input, output. Without --title, the title is ExportFileName
    // of the input.
    const TExportArgs plain = ParseExportArgs({"HTML", "/src/report.final.cpp", "out.htm"});
    EXPECT_EQ(plain.Format, TExportFormat::HTML);
    EXPECT_EQ(plain.Highlighter, "");
    EXPECT_EQ(plain.Title, u"report.final");
    EXPECT_EQ(plain.In, "/src/report.final.cpp");
    EXPECT_EQ(plain.Out, "out.htm");
    // Options may stand between the positional arguments, each followed by its value.
    const TExportArgs named =
        ParseExportArgs({"rtf", "--title", "Отчёт", "in.txt", "--highlighter", "C++", "out.rtf"});
    EXPECT_EQ(named.Format, TExportFormat::RTF);
    EXPECT_EQ(named.Highlighter, "C++");
    EXPECT_EQ(named.Title, u"Отчёт");
    EXPECT_EQ(named.In, "in.txt");
    EXPECT_EQ(named.Out, "out.rtf");
}

TEST(ExportArgs, BadUsageIsRefused) {
    // Refused cases, in order: nothing, an unknown format, too few files, too many files, --title
    // without a value, and an unknown option.
    const std::vector<std::vector<std::string>> bad = {{},
                                                       {"pdf", "a", "b"},
                                                       {"html", "a"},
                                                       {"html", "a", "b", "c"},
                                                       {"html", "a", "b", "--title"},
                                                       {"rtf", "--colour", "red", "a", "b"}};
    for (const auto& args : bad)
        EXPECT_THROW(ParseExportArgs(args), EToolUsage) << testing::PrintToString(args);
}

TEST(ExportFile, EmptyDocumentOrNoHighlighterWritesNothing) {
    TTestFolder folder;
    const std::string path = folder.File("out.htm");
    TDoc empty = PlainDoc("");
    // An empty text or an empty style table makes ExportFile return false. No file is created and
    // the folder stays empty, so no temporary file is left either.
    EXPECT_FALSE(ExportFile(path, TExportFormat::HTML, empty.Source(), {}));
    TDoc unhighlighted = PlainDoc("text");
    unhighlighted.styles.clear();
    EXPECT_FALSE(ExportFile(path, TExportFormat::RTF, unhighlighted.Source(), {}));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

TEST(ExportFile, ExportingTwiceWritesTwoWholeFiles) {
    TTestFolder folder;
    const std::string path = folder.File("out.rtf");
    TDoc big;
    big.styles = {{"Text"}};
    // This document writes a far longer file first. The shorter second export then shows that the
    // file is replaced whole, with no tail of the first left.
    for (int i = 0; i < 20'000; ++i)
        big.Add("a long line of the first document\n", 0);
    for (const TExportFormat format : {TExportFormat::RTF, TExportFormat::HTML}) {
        ASSERT_TRUE(ExportFile(path, format, big.Source(), {}));
        EXPECT_EQ(GetBytes(path), ExportText(format, big.Source(), {}));
        const TDoc small = CodeDoc();
        ASSERT_TRUE(ExportFile(path, format, small.Source(), Titled(u"второй")));
        EXPECT_EQ(GetBytes(path), ExportText(format, small.Source(), Titled(u"второй")));
    }
}

TEST(ExportFile, WriteFailureThrowsAndLeavesNoFile) {
    TTestFolder folder;
    // The parent folder does not exist, so the write fails with ESystemError and nothing is
    // created.
    const std::string path = folder.File("missing/out.htm");
    EXPECT_THROW(ExportFile(path, TExportFormat::HTML, CodeDoc().Source(), {}), ESystemError);
    EXPECT_TRUE(NamesIn(folder.Path()).empty());
}

// Real readers of the files: libxml2 parses the page and checks it against the XHTML 1.0 Strict
// document type (from the installed W3C catalogue, never the network), unrtf gives the text back.
class ExportReaders : public testing::Test {
protected:
    static bool Have(const char* tool) {
        // command -v exits with 0 only when the shell finds the tool.
        return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
    }
    static std::string Run(const std::string& command, int& status) {
        std::string out;
        FILE* pipe = ::popen(command.c_str(), "r");
        // status keeps the caller's value when the pipe cannot be opened, so callers start it at
        // -1.
        if (pipe == nullptr)
            return out;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
        // pclose gives the wait status, which is 0 when the command exited with 0.
        status = ::pclose(pipe);
        return out;
    }
    static TDoc MixedDoc() {
        TDoc doc;
        // Mixes markup characters, Cyrillic, accented Latin letters, a backslash, braces, a
        // character above 32767 and a form feed. Mask 5 is bold plus underline.
        doc.styles = {{"Default"},
                      {"Comment", 0x008000, kNoColour, 2},
                      {"Reserved Word", 0x800000, kNoColour, 5}};
        doc.Add("int", 2).Add(" main() { return a<b && c>\"d\"; }\n", 0);
        doc.Add("// Привет, мир! é ü \\ {x} 가 \f end", 1).Add("\n", 0);
        return doc;
    }
    TTestFolder folder;
};

TEST_F(ExportReaders, XmllintFindsValidXhtmlStrict) {
    if (!Have("xmllint") || !std::filesystem::exists("/etc/xml/w3c-sgml-lib.xml"))
        GTEST_SKIP() << "xmllint or the W3C catalogue is missing (scripts/install-deps.sh)";
    const std::string path = folder.File("page.htm");
    ASSERT_TRUE(ExportFile(path, TExportFormat::HTML, MixedDoc().Source(), Titled(u"a & <b>")));
    int status = -1;
    const std::string out = Run("xmllint --noout --valid --nonet '" + path + "' 2>&1", status);
    // Validation must pass with no message at all, not merely with exit status 0.
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "");
}

// unrtf's text output writes "?" for every character given by its Unicode number, so the Cyrillic
// (and the signed number of a character above 32767) is read back through its HTML output, which
// in turn drops what follows such a character up to the next blank: words are checked one by one.
TEST_F(ExportReaders, UnrtfGivesBackTheText) {
    if (!Have("unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps.sh installs it)";
    const std::string path = folder.File("doc.rtf");
    ASSERT_TRUE(ExportFile(path, TExportFormat::RTF, MixedDoc().Source(), {}));
    int status = -1;
    const std::string text = Run("unrtf --text '" + path + "' 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text.find("int main() { return a<b && c>\"d\"; }\n// "), std::string::npos) << text;
    // é and ü come back as the single 1252 bytes their \' escapes carry, while each letter of мир
    // and 가 comes back as a question mark.
    EXPECT_NE(text.find(", \?\?\?! \xE9 \xFC \\ {x} ?"), std::string::npos) << text;
    const std::string html = Run("unrtf --html '" + path + "' 2>/dev/null", status);
    EXPECT_EQ(status, 0);
    for (const char* word : {"// &#1055;&#1088;&#1080;&#1074;&#1077;&#1090;",
                             " &#1084;&#1080;&#1088;", " &eacute; &uuml; \\ {x} &#44032;"})
        EXPECT_NE(html.find(word), std::string::npos) << word << "\n" << html;
}

} // namespace
} // namespace nolk
