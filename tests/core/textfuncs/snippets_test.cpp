// Snippet files: caption and fields, and the menu of a snippet folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/shell/test_folder.h"
#include "core/textfuncs/uSnippets.h"

namespace nolk {
namespace {

struct TSnippetCase {
    const char* Name;
    std::u16string_view Text;
    std::u16string_view Caption, Before, After;
};

class ParseSnippetTest : public ::testing::TestWithParam<TSnippetCase> {};

// The first line is the caption. The rest is split at the first bar into Before and After, and
// anything after a second bar is dropped.
TEST_P(ParseSnippetTest, SplitsCaptionAndFields) {
    const TSnippet snippet = ParseSnippet(GetParam().Text);
    EXPECT_EQ(snippet.Caption, GetParam().Caption);
    EXPECT_EQ(snippet.Before, GetParam().Before);
    EXPECT_EQ(snippet.After, GetParam().After);
}

// In "Div", the blank line after the caption, the spaces before <div>, and the trailing spaces and
// blank lines are dropped. The inner \n become \r\n, and the tab before the bar stays. With no
// bar, all the text is Before, and quotes have no special meaning.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSnippetTest,
    ::testing::Values(TSnippetCase{"Tag", u"Bold\r\n<b>|</b>", u"Bold", u"<b>", u"</b>"},
                      TSnippetCase{"InnerBreaksKeptOuterBlankDropped",
                                   u"Div\n\n  <div>\n\t|\n</div>  \n\n", u"Div", u"<div>\r\n\t",
                                   u"\r\n</div>"},
                      TSnippetCase{"NoBarAllBefore", u"Hr\n<hr>", u"Hr", u"<hr>", u""},
                      TSnippetCase{"EmptyBody", u"Nothing\n  \n", u"Nothing", u"", u""},
                      TSnippetCase{"ThirdFieldIgnored", u"X\na|b|c", u"X", u"a", u"b"},
                      TSnippetCase{"QuotesArePlainText", u"Q\n\"a|b\"", u"Q", u"\"a", u"b\""},
                      TSnippetCase{"BarAtStart", u"Close\r\n|</p>", u"Close", u"", u"</p>"},
                      TSnippetCase{"EmptyFile", u"", u"", u"", u""}),
    [](const auto& info) { return std::string(info.param.Name); });

// The stream closes at the end of the statement, so the file is whole before the scan reads it.
void Write(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing folder or file gives an empty optional, not an error.
TEST(ScanSnippetFolderTest, MissingFolderGivesNothing) {
    TTestFolder folder;
    EXPECT_FALSE(ScanSnippetFolder(folder.File("snippets")).has_value());
    EXPECT_FALSE(ReadSnippet(folder.File("none.txt")).has_value());
}

TEST(ScanSnippetFolderTest, FilesAndFoldersInterleavedByNameIgnoringCase) {
    TTestFolder folder;
    Write(folder.File("b.txt"), "Bee\n<b>|</b>");
    Write(folder.File("A.txt"), "\xEF\xBB\xBF\xD0\x90\xD0\xB9\r\n[|]"); // UTF-8 mark, "Ай"
    std::filesystem::create_directory(folder.File("c"));
    Write(folder.File("c/d.txt"), "Dee\n|");
    Write(folder.File("e.txt"), "");

    const auto items = ScanSnippetFolder(folder.Path());
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 4u);
    EXPECT_EQ((*items)[0].Caption, u"Ай");
    EXPECT_EQ((*items)[0].Path, folder.File("A.txt"));
    EXPECT_EQ((*items)[1].Caption, u"Bee");
    EXPECT_TRUE((*items)[2].Folder);
    EXPECT_EQ((*items)[2].Caption, u"c");
    ASSERT_EQ((*items)[2].Items.size(), 1u);
    EXPECT_EQ((*items)[2].Items[0].Caption, u"Dee");
    EXPECT_EQ((*items)[2].Items[0].Path, folder.File("c/d.txt"));
    EXPECT_EQ((*items)[3].Caption, u"e.txt"); // an empty file shows its name
}

// The file system allows line breaks and bytes that are no UTF-8 in names: such entries stay.
TEST(ScanSnippetFolderTest, NamesWithLineBreaksKeepTheirEntries) {
    TTestFolder folder;
    Write(folder.File("b\nc.txt"), "");
    Write(folder.File("a\r\n.txt"), "Caption\n|");
    Write(folder.File("d\xFF.txt"), "");

    // Entries follow the names' first letters: a, b, d.
    const auto items = ScanSnippetFolder(folder.Path());
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3u);
    EXPECT_EQ((*items)[0].Caption, u"Caption");
    EXPECT_EQ((*items)[0].Path, folder.File("a\r\n.txt"));
    EXPECT_EQ((*items)[1].Path, folder.File("b\nc.txt"));
    EXPECT_EQ((*items)[2].Path, folder.File("d\xFF.txt"));
}

// Every shipped snippet has a caption of its own and text to put around the selection.
void ExpectUsable(const std::vector<TSnippetItem>& items, int& files) {
    // Recurses into folders, adding up in files the snippet files found at every depth. An empty
    // folder fails.
    for (const TSnippetItem& item : items) {
        if (item.Folder) {
            EXPECT_FALSE(item.Items.empty()) << item.Path;
            ExpectUsable(item.Items, files);
            continue;
        }
        ++files;
        const std::optional<TSnippet> snippet = ReadSnippet(item.Path);
        ASSERT_TRUE(snippet.has_value()) << item.Path;
        EXPECT_FALSE(snippet->Caption.empty()) << item.Path;
        // A snippet needs text on at least one side of the selection.
        EXPECT_FALSE(snippet->Before.empty() && snippet->After.empty()) << item.Path;
    }
}

TEST(ScanSnippetFolderTest, ShippedSnippetsAreUsable) {
    // At least 20 snippet files must be found across all folders.
    const auto items = ScanSnippetFolder(std::string(NOLK_SOURCE_DIR) + "/data/snippets");
    ASSERT_TRUE(items.has_value());
    int files = 0;
    ExpectUsable(*items, files);
    EXPECT_GE(files, 20);
}

} // namespace
} // namespace nolk
