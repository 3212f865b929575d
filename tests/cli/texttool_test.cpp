// nolk-text dispatch: help, usage errors and failed output, with their exit codes.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/tool_run.h"
#include "cli/uTextTool.h"

namespace nolk {
namespace {

// Help goes to stdout, starts with the usage line, names every command that ToolCommands lists,
// and leaves stderr empty.
TEST(TextTool, HelpListsTheCommandsOnStdout) {
    const TToolResult result = RunTool({"--help"});
    EXPECT_EQ(result.Code, kExitOk);
    EXPECT_TRUE(result.Out.starts_with("Использование: nolk-text")) << result.Out;
    for (const TToolCommand& command : ToolCommands())
        EXPECT_NE(result.Out.find(command.Name), std::string::npos) << command.Name;
    EXPECT_EQ(result.Err, "");
}

struct TUsageCase {
    const char* Name;
    std::vector<std::string> Args;
    std::string Message;
};

class TextToolUsageTest : public testing::TestWithParam<TUsageCase> {};

// Every usage error exits with kExitUsage, prints nothing to stdout, starts stderr with the
// message and points the user to "nolk-text --help".
TEST_P(TextToolUsageTest, ExitsTwoWithRussianMessage) {
    const TToolResult result = RunTool(GetParam().Args);
    EXPECT_EQ(result.Code, kExitUsage);
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(result.Err.starts_with("nolk-text: " + GetParam().Message + "\n")) << result.Err;
    EXPECT_NE(result.Err.find("nolk-text --help"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextToolUsageTest,
    testing::Values(TUsageCase{"NoCommand", {}, "не указана команда"},
                    TUsageCase{
                        "UnknownCommand", {"frobnicate"}, "неизвестная команда \"frobnicate\""},
                    TUsageCase{"HelpTakesNoParameter", {"--help", "x"}, "лишний параметр \"x\""}),
    [](const testing::TestParamInfo<TUsageCase>& info) { return info.param.Name; });

TEST(TextTool, FailedOutputExitsOne) {
    std::istringstream in;
    std::ostringstream err;
    // An ostream with no buffer sets badbit on its first write, so the help text cannot be
    // written.
    std::ostream broken(nullptr); // every write fails
    TToolIo io{in, broken, err};
    // A failed write of the output gives kExitIoError and still leaves a message on the error
    // stream.
    EXPECT_EQ(RunTextTool({"--help"}, io), kExitIoError);
    EXPECT_FALSE(err.str().empty());
}

} // namespace
} // namespace nolk
