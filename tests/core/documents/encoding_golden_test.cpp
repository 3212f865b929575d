// Golden files, one per code page of the menu: read → text and line break, saved → same bytes.
#include <gtest/gtest.h>

#include <map>

#include "core/documents/uCodePageMenu.h"
#include "core/documents/uEncoding.h"
#include "encoding_files.h"

namespace nolk {
namespace {

// index.txt: "<code page> <line-break name>" per golden file.
std::map<int, std::string> GoldenLineBreaks() {
    // Pairs are read until the first one that fails to parse or the end; a repeated code page
    // keeps its last line break.
    std::map<int, std::string> breaks;
    std::istringstream index(ReadBytes(EncodingDataDir() + "/index.txt"));
    int codePage = 0;
    std::string lineBreak;
    while (index >> codePage >> lineBreak)
        breaks[codePage] = lineBreak;
    return breaks;
}

class GoldenTest : public testing::TestWithParam<int> {};

// For each menu code page, its .txt file read in that page must give the .utf8 file's text and the
// line break named in the index. Saving that text back must then give the same bytes with nothing
// lost.
TEST_P(GoldenTest, ReadsTheTextAndSavesTheSameBytes) {
    const int codePage = GetParam();
    const std::map<int, std::string> lineBreaks = GoldenLineBreaks();
    const auto lineBreak = lineBreaks.find(codePage);
    // Stops this row before any golden file is read when the index has no entry for the page.
    ASSERT_NE(lineBreak, lineBreaks.end()) << "no golden file for " << codePage;
    const std::string bytes = ReadBytes(GoldenPath(codePage, ".txt"));
    const TDecodedText decoded = DecodeAs(bytes, codePage);
    EXPECT_EQ(decoded.Text, ReadBytes(GoldenPath(codePage, ".utf8")));
    EXPECT_EQ(decoded.LineBreak, lineBreak->second);
    const TEncodedText saved = EncodeText(decoded.Text, codePage, decoded.LineBreak);
    EXPECT_EQ(saved.Bytes, bytes);
    EXPECT_FALSE(saved.Lost);
}

// Rows are named cp followed by the code page number.
INSTANTIATE_TEST_SUITE_P(Menu, GoldenTest, testing::ValuesIn(MenuCodePages()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "cp" + std::to_string(info.param);
                         });

// File names the golden file by its code page; CodePage is what opening it with Options must
// record.
struct TOpenGoldenCase {
    const char* Name;
    int File;
    TDetectOptions Options;
    int CodePage;
};

class OpenGoldenTest : public testing::TestWithParam<TOpenGoldenCase> {};

TEST_P(OpenGoldenTest, OpeningRecordsTheCodePage) {
    const TOpenGoldenCase& row = GetParam();
    const std::string bytes = ReadBytes(GoldenPath(row.File, ".txt"));
    const TDecodedText opened = DecodeFile(bytes, row.Options);
    EXPECT_EQ(opened.CodePage, row.CodePage);
    const TDecodeInfo detected = DetectFile(bytes, row.Options);
    EXPECT_EQ(detected.CodePage, opened.CodePage);
    EXPECT_EQ(detected.LineBreak, opened.LineBreak);
    // Pieces of 7 bytes must join to the same result as the whole decode.
    const TDecodedText inPieces = OpenInPieces(bytes, row.Options, 7);
    EXPECT_EQ(inPieces.CodePage, opened.CodePage);
    EXPECT_EQ(inPieces.LineBreak, opened.LineBreak);
    EXPECT_EQ(inPieces.Text, opened.Text);
    // The text is compared with the golden UTF-8 file only when the page found is the file's own;
    // a fallback reading has no golden text.
    if (row.CodePage == row.File) {
        EXPECT_EQ(opened.Text, ReadBytes(GoldenPath(row.File, ".utf8")));
    }
}

const TDetectOptions kNoGuess{}, kDos{true, false}, kKoi{false, true}, kBoth{true, true};

// With its guess switched off, an 866 or 20866 file is taken as 1251, and a 28591 file opened
// without guesses is taken as 1251 too.
INSTANTIATE_TEST_SUITE_P(Files, OpenGoldenTest,
                         testing::Values(TOpenGoldenCase{"Utf8", 65001, kNoGuess, 65001},
                                         TOpenGoldenCase{"Utf8Mark", 650012, kNoGuess, 650012},
                                         TOpenGoldenCase{"Utf16Le", 1200, kNoGuess, 1200},
                                         TOpenGoldenCase{"Utf16Be", 1201, kNoGuess, 1201},
                                         TOpenGoldenCase{"Win1251", 1251, kBoth, 1251},
                                         TOpenGoldenCase{"Dos866", 866, kDos, 866},
                                         TOpenGoldenCase{"Dos866SwitchOff", 866, kKoi, 1251},
                                         TOpenGoldenCase{"Koi8r", 20866, kKoi, 20866},
                                         TOpenGoldenCase{"Koi8rSwitchOff", 20866, kDos, 1251},
                                         TOpenGoldenCase{"Latin1IsTaken1251", 28591, kNoGuess,
                                                         1251}),
                         RowName<TOpenGoldenCase>);

} // namespace
} // namespace nolk
