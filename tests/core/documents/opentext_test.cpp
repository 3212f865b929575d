// Opening in pieces: the same text as opening whole, whatever the pieces cut; a file that changes
// between the two readings is refused; a part of a file is read exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "../shell/test_folder.h"
#include "core/documents/uEncoding.h"
#include "core/shell/uFileRange.h"
#include "encoding_files.h"

namespace nolk {
namespace {

TEST(OpenText, AnyCutGivesTheWholeDecoding) {
    // Fragments that go wrong when a piece ends inside them.
    const std::vector<std::string> fragments = {"a",
                                                "\r",
                                                "\n",
                                                "\r\n",
                                                "\xE2\x80\xA8",
                                                "\xD1\x8F",
                                                "\xE2\x82\xAC",
                                                "\xF0\x9D\x84\x9E",
                                                "\xCF\xF0",
                                                "\xFF",
                                                "\xEF\xBB\xBF",
                                                " ",
                                                "\x98"};
    const TDetectOptions options[] = {{}, {true, true}};
    std::mt19937 random(11);
    for (int round = 0; round < 600; ++round) {
        std::string bytes;
        const int length = int(random() % 14);
        // Some files keep to one kind of text, so the UTF-8 route is taken as often as the 8-bit.
        const size_t kinds = round % 3 == 0 ? fragments.size() : 8;
        for (int i = 0; i < length; ++i)
            bytes += fragments[random() % kinds];
        const TDetectOptions& option = options[round % 2];
        const TDecodedText whole = DecodeFile(bytes, option);
        const size_t pieceSize = 1 + random() % 6;
        const TDecodedText opened = OpenInPieces(bytes, option, pieceSize);
        ASSERT_EQ(opened.Text, whole.Text) << testing::PrintToString(bytes) << " in " << pieceSize;
        ASSERT_EQ(opened.CodePage, whole.CodePage) << testing::PrintToString(bytes);
        ASSERT_EQ(opened.LineBreak, whole.LineBreak) << testing::PrintToString(bytes);
    }
}

// Stopped after a number of pieces of either reading: the text is the decoding of the bytes it
// reports, a UTF-8 character cut by the stop read whole, so the part stays UTF-8.
TEST(OpenText, StoppedOpeningKeepsThePartReadSoFar) {
    std::string utf8;
    for (int i = 0; i < 40; ++i)
        utf8 += "мир " + std::to_string(i) + "\r\n";
    const std::string ansi = "\xEC\xE8\xF0 \xEC\xE8\xF0\r\n\xEC\xE8\xF0";
    struct TCase {
        const std::string* Bytes;
        int Reading;
        int Pieces;
        size_t PieceSize;
    };
    const TCase cases[] = {{&utf8, 0, 1, 7}, {&utf8, 0, 3, 7}, {&utf8, 1, 2, 7},
                           {&utf8, 1, 5, 5}, {&ansi, 0, 1, 4}, {&ansi, 1, 2, 4}};
    for (const TCase& c : cases) {
        std::string text;
        uint64_t stoppedAt = 0;
        int pieces = 0;
        const TDecodeInfo info = OpenText(
            [&c] { return StringReader(*c.Bytes); }, {}, [](size_t) {},
            [&text](std::string_view piece) { text += piece; }, c.PieceSize,
            // Stopped stays stopped, as a user's Esc does.
            [&](int reading, uint64_t) {
                return reading < c.Reading || (reading == c.Reading && ++pieces < c.Pieces);
            },
            &stoppedAt);
        const std::string what = std::to_string(c.Reading) + "/" + std::to_string(c.Pieces);
        ASSERT_GE(stoppedAt, c.Pieces * c.PieceSize) << what;
        ASSERT_LT(stoppedAt, c.Bytes->size()) << what;
        const TDecodedText part = DecodeFile(c.Bytes->substr(0, stoppedAt), {});
        EXPECT_EQ(text, part.Text) << what;
        EXPECT_EQ(info.CodePage, c.Bytes == &utf8 ? cpUTF8 : 1251) << what;
    }
}

TEST(OpenText, Utf16InPiecesGivesTheWholeDecoding) {
    // Code units that go wrong when a piece ends inside them or between them.
    const std::u16string units[] = {u"a",
                                    u"\r",
                                    u"\n",
                                    u"\r\n",
                                    u"\u2028",
                                    u"я",
                                    u"€",
                                    u"\U0001D11E",
                                    std::u16string(1, char16_t(0xD800)),
                                    std::u16string(1, char16_t(0xDC00))};
    std::mt19937 random(3);
    for (int round = 0; round < 600; ++round) {
        const bool little = round % 2 == 0;
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        const int length = int(random() % 12);
        for (int i = 0; i < length; ++i)
            for (char16_t unit : units[random() % std::size(units)]) {
                const char low = char(unit & 0xFF), high = char(unit >> 8);
                bytes += little ? std::string{low, high} : std::string{high, low};
            }
        if (round % 5 == 0)
            bytes += 'x'; // an odd last byte
        const TDecodedText whole = DecodeFile(bytes, {});
        const size_t pieceSize = 1 + random() % 7;
        const TDecodedText opened = OpenInPieces(bytes, {}, pieceSize);
        ASSERT_EQ(opened.Text, whole.Text) << testing::PrintToString(bytes) << " in " << pieceSize;
        ASSERT_EQ(opened.CodePage, whole.CodePage);
        ASSERT_EQ(opened.LineBreak, whole.LineBreak) << testing::PrintToString(bytes);
    }
}

TEST(OpenText, RefusesAFileThatChangesBetweenTheReadings) {
    struct TChange {
        const char* Name;
        std::string First, Second;
    };
    const TChange changes[] = {
        {"BecomesMalformed", "\xD1\x8F\xD1\x8F\xD1\x8F", "\xD1\x8F\xD1\xD1\x8F"},
        {"SameSizeOtherBreaks", "\xD0\xBF\xD0\xBF\r\nab", "\xD0\xBF\xD0\xBF\nabc"},
        {"SameSizeMoreText", "abcdefgh", "\xD1\x8F\xD1\x8F\xD1\x8F\xD1\x8F"},
        {"Shrinks", "abcdef", "abc"},
        {"Grows", "abc", "abcdef"},
        {"Utf16SameSize",
         std::string("\xFF\xFE"
                     "a\0b\0",
                     6),
         std::string("\xFF\xFE"
                     "a\0c\0",
                     6)},
        {"Utf16Shrinks",
         std::string("\xFF\xFE"
                     "a\0b\0",
                     6),
         std::string("\xFF\xFE"
                     "a\0",
                     4)},
    };
    for (const TChange& change : changes) {
        int readings = 0;
        auto open = [&] { return StringReader(readings++ == 0 ? change.First : change.Second); };
        EXPECT_THROW(OpenText(
                         open, {}, [](size_t) {}, [](std::string_view) {}, 2),
                     std::runtime_error)
            << change.Name;
    }
}

TEST(FileRange, ReadsThePartAgainAndAgainAndFailsOnAShortFile) {
    TTestFolder folder;
    const std::string path = folder.File("part.txt");
    std::ofstream(path, std::ios::binary) << "0123456789";
    TFileRange range(path, 3, 5);
    for (int reading = 0; reading < 2; ++reading) {
        const auto reader = range.Reader();
        char buffer[4];
        ASSERT_EQ(reader(buffer, 4), 4u);
        EXPECT_EQ(std::string(buffer, 4), "3456");
        ASSERT_EQ(reader(buffer, 4), 1u);
        EXPECT_EQ(buffer[0], '7');
        EXPECT_EQ(reader(buffer, 4), 0u);
    }
    TFileRange beyond(path, 8, 5);
    char buffer[8];
    EXPECT_THROW(beyond.Reader()(buffer, 8), std::runtime_error);
    EXPECT_THROW(TFileRange(folder.File("missing"), 0, 1), std::runtime_error);
    // A pipe nobody writes to is refused at once instead of holding the open.
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    EXPECT_THROW(TFileRange(folder.File("pipe"), 0, 0), std::runtime_error);
    EXPECT_THROW(TFileRange(folder.Path(), 0, 0), std::runtime_error);
    EXPECT_THROW(ReadRegularFile(folder.File("pipe")), std::runtime_error);
}

// Read all of a file to its end: what a file of /proc says of its size (0) does not count, and
// a large file that grows between the readings is read as long as the first reading found it.
TEST(FileRange, ReadsAWholeFileToItsEndWhateverSizeItTells) {
    const std::string status = ReadRegularFile("/proc/self/status");
    EXPECT_TRUE(status.starts_with("Name:")) << status;
    TFileRange proc("/proc/self/status", 0, TFileRange::kToEnd);
    std::string text;
    const TDecodeInfo info = OpenText([&] { return proc.Reader(); }, {}, [](size_t) {},
                                      [&](std::string_view piece) { text += piece; });
    EXPECT_TRUE(text.starts_with("Name:")) << text;
    EXPECT_EQ(info.LineBreak, lbUnix);

    TTestFolder folder;
    const std::string path = folder.File("big.txt");
    const std::string big(3 << 20, 'x');
    std::ofstream(path, std::ios::binary) << big;
    TFileRange whole(path, 0, TFileRange::kToEnd);
    std::vector<char> buffer(1 << 20);
    for (int reading = 0; reading < 2; ++reading) {
        const auto reader = whole.Reader();
        size_t total = 0;
        for (size_t n; (n = reader(buffer.data(), buffer.size())) > 0;)
            total += n;
        EXPECT_EQ(total, big.size()) << reading;
        std::ofstream(path, std::ios::binary | std::ios::app) << "grown";
    }
}

TEST(ReadToEnd, StopsPastItsLimit) {
    TTestFolder folder;
    std::ofstream(folder.File("f"), std::ios::binary) << "0123456789";
    for (const auto& [limit, whole, kept] :
         {std::tuple{size_t(10), true, "0123456789"}, std::tuple{size_t(4), false, "0123"}}) {
        const int fd = OpenRegularFile(folder.File("f"));
        ASSERT_GE(fd, 0);
        std::string bytes = ">";
        EXPECT_EQ(ReadToEnd(fd, bytes, limit), whole);
        EXPECT_EQ(bytes, std::string(">") + kept);
        ::close(fd);
    }
}

} // namespace
} // namespace nolk
