// Every reader of a document file refuses what is no regular file the same way: at once, with
// the one message, through the one core reader (nolk-text's side is in its own tests).
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "core/shell/test_folder.h"
#include "core/shell/uFileRange.h"
#include "core/textfuncs/uPasteFuncs.h"

namespace nolk {
namespace {

// The message a reader gave for path, or "" when it read.
std::string Refusal(const std::function<void()>& read) {
    try {
        read();
    } catch (const EFileRead& error) {
        return error.what();
    }
    return {};
}

TEST(FileReader, EveryPathRefusesPipeDeviceFolderAndMissingAlike) {
    TTestFolder folder;
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> readers = {
        {"whole file", [](const std::string& path) { ReadRegularFile(path); }},
        {"opening", [](const std::string& path) { TFileRange(path, 0, TFileRange::kToEnd); }},
        {"opening a part", [](const std::string& path) { TFileRange(path, 0, 10); }},
        {"paste from file", [](const std::string& path) { ReadFileText(path); }},
    };
    for (const std::string& path :
         {pipe, std::string("/dev/null"), folder.Path(), folder.File("missing")}) {
        const std::string message = FileReadError(path);
        EXPECT_EQ(message, "Файл \"" + path + "\" поврежден или занят другим процессом");
        for (const auto& [name, read] : readers)
            EXPECT_EQ(Refusal([&] { read(path); }), message) << name << ": " << path;
    }
}

// A file that ends before the part it was asked for fails with the same message.
TEST(FileReader, FileShorterThanItsPartTellsTheSameMessage) {
    TTestFolder folder;
    const std::string path = folder.File("short");
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(file);
        std::fputs("abc", file);
        std::fclose(file);
    }
    TFileRange range(path, 0, 10);
    char buffer[10];
    EXPECT_EQ(Refusal([&] { range.Reader()(buffer, sizeof buffer); }), FileReadError(path));
}

} // namespace
} // namespace nolk
