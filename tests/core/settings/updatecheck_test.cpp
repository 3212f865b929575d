// The update check's two-run cycle: what a tick decides from update.ini, the question, the home
// page and the capped body.
#include "core/settings/uSettingsKeys.h"
#include "core/settings/uUpdateCheck.h"
#include "core/shell/uText.h"
#include "settings_files.h"

#include <gtest/gtest.h>

#include <ostream>

namespace nolk {
namespace {

struct TNoticeCase {
    const char* name;
    std::string text;
    std::optional<TUpdateNotice> notice;
};
// Google Test prints parameters through PrintTo, so failures show the case name instead of the raw
// file bytes.
void PrintTo(const TNoticeCase& c, std::ostream* os) {
    *os << c.name;
}

class UpdateNotice : public testing::TestWithParam<TNoticeCase> {};

TEST_P(UpdateNotice, TickAnnouncesOnlyAnOtherDateAndDeletesTheFileEitherWay) {
    TTestFolder folder;
    const std::string path = UpdateIniPath(folder.Path());
    PutBytes(path, GetParam().text);
    // When a file is present a tick never asks for a download and deletes the file whatever it
    // holds.
    const TUpdateTick tick = UpdateTimerTick(path);
    EXPECT_FALSE(tick.Download);
    EXPECT_EQ(tick.Notice, GetParam().notice);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A date equal to the program's own is not announced but an earlier one is; lower-case names and
// LF line ends are accepted; an empty Date, an error page, binary data and an empty file give no
// notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateNotice,
    testing::Values(
        TNoticeCase{"NewerRelease", "[Update]\r\nDate=01.02.2013\r\nVersion=5.1\r\n",
                    TUpdateNotice{"5.1", "01.02.2013"}},
        TNoticeCase{"EarlierDateIsStillOther", "[update]\ndate=01.01.2010\nversion=4.0\n",
                    TUpdateNotice{"4.0", "01.01.2010"}},
        TNoticeCase{"OwnDate", "[Update]\r\nDate=24.12.2011\r\nVersion=5.0\r\n", std::nullopt},
        TNoticeCase{"NoVersion", "[Update]\r\nDate=2.2.2012\r\n", TUpdateNotice{"", "2.2.2012"}},
        TNoticeCase{"EmptyDate", "[Update]\r\nDate=\r\nVersion=9\r\n", std::nullopt},
        TNoticeCase{"ErrorPage", "<html><body>404 Not Found</body></html>", std::nullopt},
        TNoticeCase{"Binary", std::string("\x89PNG\0\0[Update]", 13), std::nullopt},
        TNoticeCase{"Empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateCheck, NoFileAsksForTheDownload) {
    TTestFolder folder;
    const TUpdateTick tick = UpdateTimerTick(UpdateIniPath(folder.Path()));
    // With no file the tick asks for a download and gives no notice; the answer is judged on a
    // later tick, once the file exists.
    EXPECT_TRUE(tick.Download);
    EXPECT_FALSE(tick.Notice);
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(UpdateIniPath(folder.Path() + "/"), folder.File("update.ini"));
}

TEST(UpdateCheck, QuestionTextAndHomePage) {
    EXPECT_EQ(UpdateQuestionText({"5.1", "01.02.2013"}),
              u"Доступна новая версия 5.1 от 01.02.2013\n\rПерейти на страницу загрузки?");
    // The last path segment is dropped when it is update.ini, so ".../nolk/update.ini" gives
    // ".../nolk"; any other name, such as info.ini, is returned whole.
    EXPECT_EQ(HomePageOf(keys::MainUpdateUrl.key.text), "https://nolk.example.org");
    EXPECT_EQ(HomePageOf("http://127.0.0.1:8080/nolk/update.ini"), "http://127.0.0.1:8080/nolk");
    EXPECT_EQ(HomePageOf("http://host/info.ini"), "http://host/info.ini");
}

TEST(UpdateCheck, BodyIsCappedAndSavedWhole) {
    TUpdateBody body;
    const std::string piece(1024, 'x');
    size_t accepted = 0;
    // The loop stops at the first Append that returns false; the pieces taken must number
    // kUpdateBodyLimit / 1024.
    for (int i = 0; i < 10 * 1024 && body.Append(piece); ++i)
        ++accepted;
    EXPECT_EQ(accepted, kUpdateBodyLimit / piece.size());
    EXPECT_TRUE(body.Capped());
    EXPECT_EQ(body.Bytes().size(), kUpdateBodyLimit);
    // Once capped, further appends are refused and add nothing.
    EXPECT_FALSE(body.Append("more"));
    EXPECT_EQ(body.Bytes().size(), kUpdateBodyLimit);

    TTestFolder folder;
    const std::string path = UpdateIniPath(folder.Path());
    PutBytes(path, "[Update]\r\nDate=old\r\n");
    // Save replaces the old file with the full capped body.
    body.Save(path);
    EXPECT_EQ(GetBytes(path).size(), kUpdateBodyLimit);

    TUpdateBody exact;
    // A body of exactly the limit is accepted and not marked capped; capping means data was
    // dropped.
    EXPECT_TRUE(exact.Append(std::string(kUpdateBodyLimit, 'y')));
    EXPECT_FALSE(exact.Capped());
}

TEST(UpdateCheck, ATickReadsOnlyTheHeadOfAHugeFile) {
    TTestFolder folder;
    const std::string path = UpdateIniPath(folder.Path());
    // Ten mebibytes of filler follow the date; the tick still finds the date and deletes the file.
    PutBytes(path, "[Update]\r\nDate=01.02.2013\r\n" + std::string(10 * 1024 * 1024, ';'));
    EXPECT_EQ(UpdateTimerTick(path).Notice, (TUpdateNotice{"", "01.02.2013"}));
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace nolk
