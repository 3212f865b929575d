// nolk-text find: the printed report, its options, escapes, and the exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/shell/test_folder.h"
#include "cli/tool_run.h"
#include "cli/uTextTool.h"

namespace nolk {
namespace {

// Parent folders are made first so nested names such as sub/b.log work, and binary mode keeps the
// bytes exactly as given.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct TOptionCase {
    const char* Name;
    std::vector<std::string> Options;
    std::string Text;
    std::string Report; // "%F" stands for the folder
};

class FindToolTest : public testing::TestWithParam<TOptionCase> {};

TEST_P(FindToolTest, PrintsWhatTheResultsTreeShows) {
    TTestFolder folder;
    WriteBytes(folder.File("a.txt"), "Cat\ta cat\n");
    WriteBytes(folder.File("sub/b.log"), "cats\n");
    WriteBytes(folder.File("big.txt"), std::string(1100000, ' ') + "\nbig cat\n");
    std::vector<std::string> args = {"find"};
    args.insert(args.end(), GetParam().Options.begin(), GetParam().Options.end());
    args.push_back(folder.Path());
    args.push_back(GetParam().Text);
    const TToolResult result = RunTool(args);
    std::string report = GetParam().Report;
    // Each %F in the expected report becomes the folder path, so the table stays independent of
    // where the temp folder lives.
    for (size_t at; (at = report.find("%F")) != std::string::npos;)
        report.replace(at, 2, folder.Path());
    EXPECT_EQ(result.Code, kExitOk) << result.Err;
    // The report lists each file, then "path: (line, column) text" per match with a 1-based column
    // where a tab counts as one, e.g. "cat" in "Cat\ta cat" at 7, then the found and file counts.
    EXPECT_EQ(result.Out, report);
    EXPECT_EQ(result.Err, "");
}

// clang-format off
const TOptionCase kOptionCases[] = {
    {"CaseSensitiveWholeWords", {"--case", "--words"}, "cat",
     "%F/a.txt\n%F/a.txt: (1, 7) Cat\ta cat\nОтчет поиска (найдено: 1; файлов: 2)\n"},
    {"NoRecurse", {"--no-recurse", "--case"}, "cats",
     "Отчет поиска (найдено: 0; файлов: 1)\n"},
    {"Mask", {"--mask", "*.log"}, "CAT",
     "%F/sub/b.log\n%F/sub/b.log: (1, 1) cats\nОтчет поиска (найдено: 1; файлов: 1)\n"},
    {"AllSizes", {"--all-sizes", "--mask", "big*"}, "cat",
     "%F/big.txt\n%F/big.txt: (2, 5) big cat\nОтчет поиска (найдено: 1; файлов: 1)\n"},
    {"EscapeExpandsTheFindText", {"--escape", "--mask", "a.txt"}, "\\t",
     "%F/a.txt\n%F/a.txt: (1, 4) Cat\ta cat\nОтчет поиска (найдено: 1; файлов: 1)\n"},
    {"WithoutEscapeBackslashIsText", {"--mask", "a.txt"}, "\\t",
     "Отчет поиска (найдено: 0; файлов: 1)\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, FindToolTest, testing::ValuesIn(kOptionCases),
                         [](const testing::TestParamInfo<TOptionCase>& info) {
                             // The row's Name becomes the instance's test name.
                             return info.param.Name;
                         });

// --escape turns "\\t" in the find text into a tab, yet the replace text "\\s" is written
// literally; the report shows the line after replacement and the file keeps its CRLF.
TEST(FindTool, ReplaceTextIsWrittenAsTyped) {
    TTestFolder folder;
    WriteBytes(folder.File("a.txt"), "a\tb\r\n");
    const TToolResult result =
        RunTool({"find", "--escape", "--replace", "\\s", folder.Path(), "\\t"});
    EXPECT_EQ(result.Code, kExitOk);
    EXPECT_EQ(result.Out, folder.File("a.txt") + "\n" + folder.File("a.txt") +
                              ": (1, 2) a\\sb\nОтчет поиска (найдено: 1; файлов: 1)\n");
    std::ifstream in(folder.File("a.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a\\sb\r\n");
}

// The replacement needs a character the file's page cannot hold, so the file is left unchanged,
// the reason appears both in the report and on stderr, and the run exits with kExitUsage.
TEST(FindTool, AFileItsPageCannotHoldIsLeftReportedAndRefused) {
    TTestFolder folder;
    WriteBytes(folder.File("a.txt"), "caf\xE9\n");
    const TToolResult result = RunTool({"find", "--replace", "über", folder.Path(), "caf"});
    EXPECT_EQ(result.Code, kExitUsage);
    const std::string reason = "Файл не записан: в кодировке 1251 нет символа «ü» (U+00FC)";
    EXPECT_EQ(result.Out,
              folder.File("a.txt") + "\n" + reason + "\nОтчет поиска (найдено: 0; файлов: 0)\n");
    EXPECT_EQ(result.Err, "nolk-text: " + folder.File("a.txt") + ": " + reason + "\n");
    std::ifstream in(folder.File("a.txt"), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "caf\xE9\n");
}

// A long line keeps its length in the file but is shown cut around each result.
TEST(FindTool, LongLinesAreShownAroundTheResult) {
    TTestFolder folder;
    // One 603-character line with the match at column 301; the report shows an ellipsis, 60
    // characters before the match, the match, 137 after it and a closing ellipsis, 200 characters
    // in all.
    WriteBytes(folder.File("a.txt"), std::string(300, '-') + "cat" + std::string(300, '+'));
    const TToolResult result = RunTool({"find", folder.Path(), "cat"});
    EXPECT_EQ(result.Out, folder.File("a.txt") + "\n" + folder.File("a.txt") + ": (1, 301) …" +
                              std::string(60, '-') + "cat" + std::string(137, '+') +
                              "…\nОтчет поиска (найдено: 1; файлов: 1)\n");
}

TEST(FindTool, BadCallsExitTwoAndAMissingFolderOne) {
    TTestFolder folder;
    // Each call is malformed in its own way: too few arguments, an unknown option, an option with
    // no value, or an empty find text.
    const std::pair<std::vector<std::string>, std::string> usage[] = {
        {{"find", folder.Path()}, "нужны каталог и текст поиска"},
        {{"find", "--frob", folder.Path(), "x"}, "неизвестный параметр \"--frob\""},
        {{"find", folder.Path(), "x", "--mask"}, "не указано значение параметра --mask"},
        {{"find", folder.Path(), ""}, "пустой текст поиска"},
    };
    for (const auto& [args, message] : usage) {
        const TToolResult result = RunTool(args);
        EXPECT_EQ(result.Code, kExitUsage) << message;
        EXPECT_TRUE(result.Err.starts_with("nolk-text: " + message + "\n")) << result.Err;
    }
    // A missing folder is an I/O failure, not a usage one, and prints no report at all.
    const TToolResult missing = RunTool({"find", folder.File("none"), "x"});
    EXPECT_EQ(missing.Code, kExitIoError);
    EXPECT_EQ(missing.Out, "");
}

} // namespace
} // namespace nolk
