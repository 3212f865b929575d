// Every reader of a document file refuses what is no regular file the same way: at once, with
// the one message, through the one core reader (nolk-text's side is in its own tests).
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "core/shell/test_folder.h"
#include "core/documents/uEncoding.h"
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

// A part chosen by byte count that cuts a UTF-8 character takes it whole, so the part reads as
// UTF-8 and not as 1251.
TEST(FileReader, PartOfAFileTakesTheCharacterItsEndsCutWhole) {
    TTestFolder folder;
    const std::string path = folder.File("part.txt");
    const auto write = [&](const std::string& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    const std::string russian = "\xD0\xBF\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"; // привет
    const std::string emoji = "ab\xF0\x9F\x98\x80" "cd";                                // ab😀cd
    struct TCase {
        std::string Bytes;
        TFilePart Part;
        std::pair<int64_t, int64_t> Range;
    } cases[] = {
        {russian, {3, 0}, {0, 4}},        // the first 3 bytes end inside "р"
        {russian, {4, 0}, {0, 4}},        // on a boundary: as asked
        {russian, {0, 7}, {6, 6}},        // from byte 7, inside "и", to the end
        {russian, {0, 6}, {6, 6}},        // from a boundary
        {emoji, {3, 0}, {0, 6}},          // one byte of four
        {emoji, {5, 0}, {0, 6}},          // three of four
        {emoji, {0, 5}, {2, 6}},          // from the last byte of the four
        {emoji, {0, 2}, {2, 6}},          // from its lead byte
        {"abc\xE0\xE1\xE2", {4, 0}, {0, 4}}, // 1251 "абв": no UTF-8 to keep whole
        {russian, {0, 0}, {0, TFileRange::kToEnd}},
        {russian, {100, 0}, {0, 12}},
    };
    for (const TCase& c : cases) {
        write(c.Bytes);
        EXPECT_EQ(PartRangeOfFile(path, c.Part), c.Range)
            << c.Bytes.size() << " bytes, part " << c.Part.Begin << "/" << c.Part.End;
    }
    // Read through that range, the part opens as UTF-8 with its characters whole.
    write(russian + russian);
    const auto [offset, count] = PartRangeOfFile(path, {5, 0});
    TFileRange range(path, offset, count);
    std::string text;
    const TDecodeInfo info = OpenText([&] { return range.Reader(); }, {}, [](size_t) {},
                                      [&](std::string_view piece) { text.append(piece); });
    EXPECT_EQ(info.CodePage, cpUTF8);
    EXPECT_EQ(text, russian.substr(0, 6));
}

} // namespace
} // namespace nolk
