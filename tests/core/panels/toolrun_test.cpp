// A tool's parameter line: macros, shell-like words without a shell, and a real start of it.
#include "core/panels/uToolRun.h"
#include "core/shell/test_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

// The test's environment is handed on to the child started by posix_spawn.
extern char** environ;

namespace nolk {
namespace {

using TArgs = std::vector<std::string>;

struct TArgsCase {
    const char* name;
    std::string params;
    std::string document;
    TArgs expected;
};

class ToolArgs : public testing::TestWithParam<TArgsCase> {};

TEST_P(ToolArgs, SplitLikeAShellWithMacrosAsLiteralText) {
    EXPECT_EQ(ToolArguments(GetParam().params, GetParam().document), GetParam().expected);
}

// %FileName% is the name, %PathFileName% the folder with a trailing slash, and %ShortPathName% the
// full path, matched in any case. The line is split into words before the macros are filled in, so
// a document name with blanks or quotes stays one argument, and macro text inside that name is not
// expanded again.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolArgs,
    testing::Values(
        TArgsCase{"FolderAndNameAnyCase", "%PATHFILENAME%%FileName%", "/a/b.txt", {"/a/b.txt"}},
        TArgsCase{"EachMacro",
                  "%filename% %ShortPathName% %pathfilename%",
                  "/a/b.txt",
                  {"b.txt", "/a/b.txt", "/a/"}},
        TArgsCase{"NameWithBlanksAndQuotesStaysOneArgument",
                  "-n %PathFileName%%FileName%",
                  "/d d/it's \"my\" file.txt",
                  {"-n", "/d d/it's \"my\" file.txt"}},
        TArgsCase{"MacroNameInsideAFileNameIsNotReplaced",
                  "%FileName% %PathFileName%",
                  "/x/%PathFileName%.txt",
                  {"%PathFileName%.txt", "/x/"}},
        TArgsCase{"MacroInsideQuotes",
                  "\"--file=%ShortPathName%\" '%FileName%'",
                  "/a/b c.txt",
                  {"--file=/a/b c.txt", "b c.txt"}},
        TArgsCase{
            "Quoting", "'a b' \"c d\" e\\ f g\"h i\"j", "/a/b", {"a b", "c d", "e f", "gh ij"}},
        TArgsCase{"EmptyQuotesGiveEmptyArgument", "'' \"\" x", "/a/b", {"", "", "x"}},
        TArgsCase{"BackslashInDoubleQuotes", "\"a\\\"b\\n\\\\\"", "/a/b", {"a\"b\\n\\"}},
        TArgsCase{"BackslashInSingleQuotesStays", "'a\\b'", "/a/b", {"a\\b"}},
        TArgsCase{"UnclosedQuoteRunsToTheEnd", "x 'a b", "/a/b", {"x", "a b"}},
        TArgsCase{"BlanksAndTabsCollapse", "  a \t b  ", "/a/b", {"a", "b"}},
        TArgsCase{"NothingOfAShell",
                  "$HOME `id` ~ *.txt ; rm -rf | >out",
                  "/a/b",
                  {"$HOME", "`id`", "~", "*.txt", ";", "rm", "-rf", "|", ">out"}},
        TArgsCase{"UnknownMacroAndPercentStay", "%Foo% 100% %", "/a/b", {"%Foo%", "100%", "%"}},
        TArgsCase{"EmptyLine", "", "/a/b", {}}),
    [](const auto& info) { return info.param.name; });

// The launch carries the tool's path, the arguments and the given program folder as the working
// folder. There is no launch for an empty, missing or folder document, or for a tool with no path.
TEST(ToolRun, OnlyForADocumentOnDisk) {
    TTestFolder folder;
    const std::string document = folder.File("doc.txt");
    std::ofstream(document) << "x";
    const TTool tool{"Tool", "/usr/bin/tool", "%FileName%"};
    EXPECT_EQ(PrepareToolRun(tool, document, "/opt/nolk"),
              (TToolLaunch{"/usr/bin/tool", {"doc.txt"}, "/opt/nolk"}));
    EXPECT_EQ(PrepareToolRun(tool, "", "/opt/nolk"), std::nullopt);
    EXPECT_EQ(PrepareToolRun(tool, folder.File("gone.txt"), "/opt/nolk"), std::nullopt);
    EXPECT_EQ(PrepareToolRun(tool, folder.Path(), "/opt/nolk"), std::nullopt);
    EXPECT_EQ(PrepareToolRun({"Tool", "", "x"}, document, "/opt/nolk"), std::nullopt);
}

// The launch started as the window layer starts it (program, argument vector, working folder,
// no shell): a script writes its folder and each argument on a line.
TEST(ToolRun, RealProcessGetsTheFileAsOneArgumentInTheProgramFolder) {
    TTestFolder folder;
    // The quotes and "$(...)" in the name would be interpreted by a shell, so they show that none
    // is involved.
    const std::string document = folder.File("my \"quoted\" $(file).txt");
    std::ofstream(document) << "x";
    const std::string script = folder.File("tool.sh");
    // The script writes its working folder to "<script>.out", then each argument in brackets on
    // its own line.
    std::ofstream(script) << "#!/bin/sh\npwd > \"$0.out\"\nfor a in \"$@\"; do echo \"[$a]\" >> "
                             "\"$0.out\"; done\n";
    ::chmod(script.c_str(), 0755);
    const auto launch =
        PrepareToolRun({"Tool", script, "-x %PathFileName%%FileName%"}, document, folder.Path());
    ASSERT_TRUE(launch);

    // posix_spawn takes a null-terminated array of char*, so const is cast away. The strings are
    // only read.
    std::vector<char*> argv{const_cast<char*>(launch->Program.c_str())};
    for (const std::string& argument : launch->Arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child is moved to the program folder before it runs. This call is a non-standard glibc
    // extension.
    posix_spawn_file_actions_addchdir_np(&actions, launch->WorkingFolder.c_str());
    pid_t child = 0;
    // argv[0] is a full path, so posix_spawn runs it directly without searching PATH.
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The test waits for the child to finish, so the output file is complete before it is read.
    int status = 0;
    ::waitpid(child, &status, 0);

    std::ifstream out(script + ".out");
    std::stringstream text;
    text << out.rdbuf();
    // The expected lines are the program folder, then "-x", then the whole document path as one
    // argument.
    EXPECT_EQ(text.str(), folder.Path() + "\n[-x]\n[" + document + "]\n");
}

} // namespace
} // namespace nolk
