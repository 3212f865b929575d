// nolk-text func: stdin as the selection, options, the statistics lines and the refusals.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/tool_run.h"

namespace nolk {
namespace {

// One run of func: Args follow "func", In is fed as stdin and used as the selection, and Code and
// Out are expected exactly.
struct TFuncRun {
    const char* Name;
    std::vector<std::string> Args;
    std::string In;
    int Code;
    std::string Out;
    std::string Err; // the start of stderr
};

class FuncToolTest : public testing::TestWithParam<TFuncRun> {};

// starts_with an empty Err always holds, so an empty expectation additionally demands that stderr
// be entirely empty.
TEST_P(FuncToolTest, WritesResultAndExitCode) {
    std::vector<std::string> args{"func"};
    args.insert(args.end(), GetParam().Args.begin(), GetParam().Args.end());
    const TToolResult result = RunTool(args, GetParam().In);
    EXPECT_EQ(result.Code, GetParam().Code);
    EXPECT_EQ(result.Out, GetParam().Out);
    EXPECT_TRUE(result.Err.starts_with(GetParam().Err)) << result.Err;
    if (GetParam().Err.empty()) {
        EXPECT_EQ(result.Err, "");
    }
}

// Rows show the tab width defaulting to 2; right alignment padding "ab" to the edge of 5 with 3
// spaces and dropping the trailing break; center refusing "abc" over an edge of 2 with code 2;
// wrap breaking at 8 after the space with CRLF; --quote prefixing every output line after the
// function ran; width accepted from 1 to 30 and edge from 1 to 1000, so a width of 30 turns one
// tab into 30 spaces and an edge of 1000 puts "a" after 999 spaces.
INSTANTIATE_TEST_SUITE_P(
    Runs, FuncToolTest,
    testing::Values(
        TFuncRun{"Translit", {"translit"}, "ghbdtn", 0, "привет", ""},
        TFuncRun{"TabWidth", {"tab", "--width", "4"}, "\tx", 0, "    x", ""},
        TFuncRun{"TabDefaultWidthTwo", {"tab"}, "\tx", 0, "  x", ""},
        TFuncRun{"SortOptions",
                 {"sort", "--desc", "--case", "--dedup"},
                 "a\r\nb\r\nB",
                 0,
                 "B\r\na\r\n",
                 ""},
        TFuncRun{"Stat",
                 {"stat"},
                 "abc\r\nde",
                 0,
                 "linebreaks=2\nchars=7\nnospaces=7\nwords=2\nspaces=0\ntabs=0\n",
                 ""},
        TFuncRun{"RightEdge", {"right", "--edge", "5"}, "ab\r\n", 0, "   ab", ""},
        TFuncRun{"TooLongRefused",
                 {"center", "--edge", "2"},
                 "abc",
                 2,
                 "",
                 "Текст выходит за граничащую полосу\n"},
        TFuncRun{"Wrap", {"wrap", "--edge", "8"}, "aaa bbb ccc", 0, "aaa bbb \r\nccc", ""},
        // Quoted as extended paste quotes: every line, after the function ran.
        TFuncRun{"WrapQuoted",
                 {"wrap", "--edge", "8", "--quote", ">"},
                 "aaa bbb ccc",
                 0,
                 "> aaa bbb \r\n> ccc",
                 ""},
        TFuncRun{"SortQuotedNoFinalLine",
                 {"sort", "--quote", ">"},
                 "b\nA\n\xFF",
                 0,
                 "> A\r\n> b\r\n> \xFF",
                 ""},
        TFuncRun{"Escapes", {"escapes"}, "a\\tb", 0, "a\tb", ""},
        TFuncRun{"FileName", {"filename"}, "Отчёт, версия 2", 0, "Отчёт", ""},
        TFuncRun{"UnknownFunction", {"frob"}, "", 2, "", "nolk-text: неизвестная функция \"frob\""},
        TFuncRun{"NoFunction", {}, "", 2, "", "nolk-text: не указана функция"},
        TFuncRun{"BadEdge", {"wrap", "--edge", "0"}, "", 2, "", "nolk-text: неверное значение"},
        // The settings' ranges: a huge width or edge would make output of gigabytes.
        TFuncRun{"WidthAboveRange",
                 {"tab", "--width", "2147483647"},
                 "\tx",
                 2,
                 "",
                 "nolk-text: неверное значение параметра --width: \"2147483647\" (допустимо от 1 "
                 "до 30)"},
        TFuncRun{"WidthAtRangeEnd", {"tab", "--width", "30"}, "\t", 0, std::string(30, ' '), ""},
        TFuncRun{"EdgeAboveRange",
                 {"right", "--edge", "1001"},
                 "a",
                 2,
                 "",
                 "nolk-text: неверное значение параметра --edge: \"1001\" (допустимо от 1 до "
                 "1000)"},
        TFuncRun{
            "EdgeAtRangeEnd", {"right", "--edge", "1000"}, "a", 0, std::string(999, ' ') + "a", ""},
        TFuncRun{"MissingWidth", {"tab", "--width"}, "", 2, "", "nolk-text: не указано значение"}),
    [](const testing::TestParamInfo<TFuncRun>& info) { return info.param.Name; });

} // namespace
} // namespace nolk
