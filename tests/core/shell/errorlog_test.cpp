// error.log: the texts of header, stamp and message, and appending to the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/shell/uErrorLog.h"
#include "test_folder.h"

namespace nolk {
namespace {

// Reads in binary mode so the "\r\n" pairs that the log writes come back unchanged.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ErrorLogTexts, MessageHeaderAndStamp) {
    // The message and the class name are joined by a separator byte after the newline.
    EXPECT_EQ(ErrorMessageText("Нет места", "TMainFrm"), "Сообщение: Нет места\n\x1E"
                                                         "Класс: TMainFrm");
    // An empty class name is replaced by a fixed text instead of being left blank.
    EXPECT_EQ(ErrorMessageText("x", ""), "Сообщение: x\n\x1E"
                                         "Класс: Класс не зарегистрирован");
    // On screen the separator would be drawn as a box.
    EXPECT_EQ(ErrorMessageShown("Нет места", "TMainFrm"), "Сообщение: Нет места\nКласс: TMainFrm");
    // "Cистема" starts with a Latin C.
    EXPECT_EQ(ErrorLogHeader("Linux Версия 6.1", "5.0.1.2"),
              "Error Log File\r\n\r\nC\xD0\xB8стема: Linux Версия 6.1\r\n"
              "Версия программы: 5.0.1.2\r\n\r\n");

    // std::tm counts tm_year from 1900 and tm_mon from 0, so 111 and 11 mean December 2011,
    // printed month first: "12/04/11".
    std::tm time{};
    time.tm_year = 111; // 2011
    time.tm_mon = 11;
    time.tm_mday = 4;
    time.tm_hour = 9;
    time.tm_min = 5;
    time.tm_sec = 7;
    EXPECT_EQ(ErrorLogStamp(time, '/', ':'), "[12/04/11 09:05:07] ");
    // The date and time separators are parameters, not fixed characters.
    EXPECT_EQ(ErrorLogStamp(time, '.', '-'), "[12.04.11 09-05-07] ");
    // tm_year 100 prints as "00", so only the last two digits of the year are kept.
    time.tm_year = 100; // 2000
    EXPECT_EQ(ErrorLogStamp(time, '/', ':'), "[12/04/00 09:05:07] ");
}

TEST(ErrorLogTexts, SystemDescriptionNamesTheKernel) {
    const std::string system = SystemDescription();
    // The kernel text differs between machines, so only its shape is checked: the joining word is
    // present and the first part is not empty.
    EXPECT_NE(system.find(" Версия "), std::string::npos) << system;
    EXPECT_FALSE(system.starts_with(" "));
}

TEST(AppendErrorLog, WritesHeaderOnceThenLines) {
    TTestFolder folder;
    const std::string log = folder.File("error.log");
    const std::string header = ErrorLogHeader("S", "V");
    // The header is written only when the file is new, so the second call appends just its line.
    // Each entry ends in "\r\n", while the "\n" inside the message stays as it is.
    ASSERT_TRUE(AppendErrorLog(log, header, "[stamp] first"));
    ASSERT_TRUE(AppendErrorLog(log, header,
                               "[stamp] Сообщение: a\n\x1E"
                               "Класс: B"));
    EXPECT_EQ(ReadAll(log), header + "[stamp] first\r\n[stamp] Сообщение: a\n\x1E"
                                     "Класс: B\r\n");
}

TEST(AppendErrorLog, KeepsWhatAnExistingLogHolds) {
    TTestFolder folder;
    const std::string log = folder.File("error.log");
    // An existing log is taken to hold its header already, so "HEADER" is not written and only the
    // new line is added.
    std::ofstream(log, std::ios::binary) << "old\r\n";
    ASSERT_TRUE(AppendErrorLog(log, "HEADER\r\n", "new"));
    EXPECT_EQ(ReadAll(log), "old\r\nnew\r\n");
}

// Root writes anywhere, so the read-only case runs in a child that drops to an ordinary user.
bool AppendWithoutPrivileges(const std::string& path) {
    // An ordinary user is already refused by the permission bits, so no child process is needed.
    if (::geteuid() != 0)
        return AppendErrorLog(path, "H\r\n", "line");
    // The privileges are dropped only in a forked child, so the test process keeps root for the
    // steps that follow.
    const pid_t child = ::fork();
    if (child == 0) {
        // setgid comes before setuid because after setuid the process may no longer change its
        // group.
        const uid_t nobody = 65534;
        const bool dropped = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(!dropped ? 2 : AppendErrorLog(path, "H\r\n", "line") ? 0 : 1);
    }
    // Exit codes from the child: 2 means the privileges could not be dropped, 0 means the append
    // succeeded, and 1 means it was refused.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "could not drop privileges";
    return WEXITSTATUS(status) == 0;
}

TEST(AppendErrorLog, FailsWhereItCannotWrite) {
    TTestFolder folder;
    namespace fs = std::filesystem;
    const fs::path readOnly = fs::path(folder.Path()) / "ro";
    fs::create_directory(readOnly);
    // Others may pass through the test folder to reach ro. ro itself has no write bit for anyone,
    // so error.log cannot be created there.
    fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    EXPECT_FALSE(AppendWithoutPrivileges((readOnly / "error.log").string()));
    // A failed append must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(readOnly / "error.log"));
    // Gives the owner write access to ro again, which the read-only mode above took away.
    fs::permissions(readOnly, fs::perms::owner_all);

    // A missing parent folder is not created, and a folder path is not treated as a log.
    EXPECT_FALSE(AppendErrorLog(folder.File("missing/error.log"), "H\r\n", "line"));
    EXPECT_FALSE(AppendErrorLog(folder.Path(), "H\r\n", "line")); // a folder, not a file
}

} // namespace
} // namespace nolk
