// nolk-text detect and convert through the tool's dispatch, on golden files and a temp folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/stat.h>

#include "cli/tool_run.h"
#include "cli/uTextTool.h"
#include "core/documents/encoding_files.h"
#include "core/shell/test_folder.h"
#include "core/shell/uFileRange.h"

namespace nolk {
namespace {

// Each detected file prints as path, tab, code page, tab, line-break name; without options the 866
// and 20866 golden files are reported as 1251.
TEST(DetectCommand, PrintsWhatOpeningRecordsPerFile) {
    const std::string utf8 = GoldenPath(65001, ".txt"), dos = GoldenPath(866, ".txt"),
                      koi = GoldenPath(20866, ".txt"), utf16 = GoldenPath(1201, ".txt");
    EXPECT_EQ(RunTool({"detect", utf8, dos, koi, utf16}).Out,
              utf8 + "\t65001\tUNIX\n" + dos + "\t1251\tDOS\n" + koi + "\t1251\tUNIX\n" + utf16 +
                  "\t1201\tMAC\n");
    // With --dos and --koi the same two files are reported under their own pages, and the exit
    // code stays kExitOk.
    const TToolResult guessed = RunTool({"detect", "--dos", "--koi", dos, koi});
    EXPECT_EQ(guessed.Code, kExitOk);
    EXPECT_EQ(guessed.Out, dos + "\t866\tDOS\n" + koi + "\t20866\tUNIX\n");
}

TEST(DetectCommand, ReportsAnUnreadableFileAndGoesOn) {
    const std::string utf8 = GoldenPath(65001, ".txt");
    // The missing file only sets the exit code to kExitIoError and names its path on stderr; the
    // file after it is still detected and printed.
    const TToolResult result = RunTool({"detect", "/nonexistent/a.txt", utf8});
    EXPECT_EQ(result.Code, kExitIoError);
    EXPECT_EQ(result.Out, utf8 + "\t65001\tUNIX\n");
    EXPECT_NE(result.Err.find("/nonexistent/a.txt"), std::string::npos);
}

// A pipe, a device or a folder: the read error at once, never a wait for a writer.
TEST(DetectCommand, RefusesWhatIsNoRegularFile) {
    TTestFolder folder;
    const std::string pipe = folder.File("pipe");
    // A named pipe would block a reader until some writer opens it, so refusing it at once proves
    // the check comes before any read.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The three paths cover a pipe, a device and the folder itself; each must give the same
    // message from detect and from convert.
    for (const std::string& path : {pipe, std::string("/dev/null"), folder.Path()}) {
        const TToolResult detect = RunTool({"detect", path});
        EXPECT_EQ(detect.Code, kExitIoError) << path;
        EXPECT_EQ(detect.Err,
                  "nolk-text: Файл \"" + path + "\" поврежден или занят другим процессом\n");
        const TToolResult convert = RunTool({"convert", "--to", "65001", path, folder.File("o")});
        EXPECT_EQ(convert.Code, kExitIoError) << path;
        EXPECT_EQ(convert.Err, detect.Err);
        // A refused input leaves no output file behind.
        EXPECT_FALSE(std::filesystem::exists(folder.File("o")));
    }
    // A missing file gets the reader's one message too.
    const std::string missing = folder.File("missing");
    // A missing file reports exactly FileReadError's text with the tool's prefix.
    EXPECT_EQ(RunTool({"detect", missing}).Err, "nolk-text: " + FileReadError(missing) + "\n");
}

class ConvertCommand : public testing::Test {
protected:
    // The output path lies in the fixture's own temp folder, made afresh for each case.
    std::string Output() const { return folder.File("out.txt"); }
    TTestFolder folder;
};

TEST_F(ConvertCommand, ReadsAsOpeningAndWritesAsSaving) {
    // The written bytes must equal a three-byte prefix followed by the .utf8 golden text, so the
    // target page's saving rules apply, with UNIX breaks as asked.
    const TToolResult result = RunTool(
        {"convert", "--to", "650012", "--linebreak", "UNIX", GoldenPath(1251, ".txt"), Output()});
    EXPECT_EQ(result.Code, kExitOk) << result.Err;
    EXPECT_EQ(ReadBytes(Output()), "\xEF\xBB\xBF" + ReadBytes(GoldenPath(1251, ".utf8")));
}

TEST_F(ConvertCommand, FromGivesTheCodePageAndTheLineBreakStays) {
    ASSERT_EQ(
        RunTool({"convert", "--from", "866", "--to", "65001", GoldenPath(866, ".txt"), Output()})
            .Code,
        kExitOk);
    std::string expected = ReadBytes(GoldenPath(866, ".utf8"));
    // Each LF becomes CRLF, since the 866 file is DOS and convert keeps the break; the search
    // resumes at at + 2 to skip the pair just written, e.g. "a\nb" gives at 1, then "a\r\nb", and
    // the next search from 3 finds nothing.
    for (size_t at = expected.find('\n'); at != expected.npos; at = expected.find('\n', at + 2))
        expected.replace(at, 1, "\r\n");
    EXPECT_EQ(ReadBytes(Output()), expected);
}

TEST_F(ConvertCommand, RefusesToLoseCharactersUnlessLossy) {
    const std::string input = GoldenPath(65001, ".txt"); // holds Chinese and an emoji
    // Without --lossy the conversion is refused with kExitUsage, the message names the target
    // page, and no output file appears.
    const TToolResult refused = RunTool({"convert", "--to", "1251", input, Output()});
    EXPECT_EQ(refused.Code, kExitUsage);
    EXPECT_NE(refused.Err.find("1251"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Output()));

    // With --lossy the same input is written, and the output must match the expected bytes
    // exactly.
    EXPECT_EQ(RunTool({"convert", "--to", "1251", "--lossy", input, Output()}).Code, kExitOk);
    EXPECT_EQ(ReadBytes(Output()), "\xCF\xF0\xE8\xE2\xE5\xF2, ??"
                                   "! ?a va? ?\n"
                                   "\xE2\xF2\xEE\xF0\xE0\xFF \xF1\xF2\xF0\xEE\xEA\xE0");
}

// A file that tells the size 0 is read to its end all the same, never written out empty.
TEST_F(ConvertCommand, ReadsAFileToItsEndWhateverSizeItTells) {
    // A /proc file reports size 0 yet has content; the output must start with its first field,
    // proving the reader reads to the end rather than trusting the size.
    const TToolResult result = RunTool({"convert", "--to", "65001", "/proc/self/status", Output()});
    EXPECT_EQ(result.Code, kExitOk) << result.Err;
    EXPECT_TRUE(ReadBytes(Output()).starts_with("Name:")) << ReadBytes(Output());
    EXPECT_EQ(RunTool({"detect", "/proc/self/status"}).Out, "/proc/self/status\t1251\tUNIX\n");
}

struct TConvertFault {
    const char* Name;
    std::vector<std::string> Args; // "OUT" stands for a file in the test folder
    int Code;
};

// Joins the temp-folder fixture with a table row, so Output() is available to each row.
class ConvertFaultTest : public ConvertCommand,
                         public testing::WithParamInterface<TConvertFault> {};

TEST_P(ConvertFaultTest, ExitsWithItsCode) {
    std::vector<std::string> args = {"convert"};
    // "IN" becomes the 1251 golden file and "OUT" the fixture's output path; any other argument
    // passes unchanged.
    for (const std::string& arg : GetParam().Args)
        args.push_back(arg == "IN" ? GoldenPath(1251, ".txt") : arg == "OUT" ? Output() : arg);
    const TToolResult result = RunTool(args);
    EXPECT_EQ(result.Code, GetParam().Code);
    EXPECT_FALSE(result.Err.empty());
    // Every failing row must write something to stderr and must not leave an output file.
    EXPECT_FALSE(std::filesystem::exists(Output()));
}

// Argument errors map to kExitUsage, while a missing input or an unwritable output folder maps to
// kExitIoError.
INSTANTIATE_TEST_SUITE_P(
    Table, ConvertFaultTest,
    testing::Values(
        TConvertFault{"NoTarget", {"IN", "OUT"}, kExitUsage},
        TConvertFault{"UnknownCodePage", {"--to", "abc", "IN", "OUT"}, kExitUsage},
        TConvertFault{
            "UnknownLineBreak", {"--to", "1251", "--linebreak", "CR", "IN", "OUT"}, kExitUsage},
        TConvertFault{"OneFile", {"--to", "1251", "IN"}, kExitUsage},
        TConvertFault{"MissingInput", {"--to", "1251", "/nonexistent/in.txt", "OUT"}, kExitIoError},
        TConvertFault{
            "UnwritableOutput", {"--to", "1251", "IN", "/nonexistent/dir/out.txt"}, kExitIoError}),
    RowName<TConvertFault>);

} // namespace
} // namespace nolk
