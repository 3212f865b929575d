// Associations the freedesktop way: the desktop entry against desktop-file-validate and the
// installed entry, mimeapps.list edits, globs2, and the round trip asked of the real xdg-mime.
#include "core/settings/uAssociations.h"
#include "core/settings/uIniFile.h"
#include "core/settings/uIniText.h"
#include "core/settings/uSettingsKeys.h"
#include "settings_files.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>

namespace nolk {
namespace {

namespace fs = std::filesystem;

struct TRun {
    // Stays -1 when popen fails or the shell did not exit normally.
    int Code = -1;
    std::string Out;
};

// Runs a shell command line (every part quoted by the caller), capturing stdout and stderr.
TRun RunCommand(const std::string& command) {
    TRun run;
    // 2>&1 folds stderr into the captured output, so validator warnings land in Out.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    size_t got = 0;
    // Reads in 4096-byte chunks until fread returns 0 at the end of the stream.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.Out.append(buffer.data(), got);
    const int status = ::pclose(pipe);
    // pclose gives a wait status; only a normal exit yields its exit code.
    run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Single-quotes text for the shell: each ' becomes '\'' (close, escaped quote, reopen), so a'b
// gives 'a'\''b'.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// ---- The desktop entry ----

class DesktopEntry : public testing::TestWithParam<std::string> {};

// desktop-file-validate must pass with no output at all, and MimeType must hold each given type
// once, in first-seen order with a trailing semicolon, though text/css is passed twice.
TEST_P(DesktopEntry, ValidatesForAnyProgramPath) {
    TTestFolder folder;
    const std::vector<std::string> types = {"text/css", "text/plain", "text/css",
                                            "text/x-nolk-zzq"};
    const std::string path = folder.File("nolk.desktop");
    PutBytes(path, DesktopEntryText(GetParam(), types));
    const TRun run = RunCommand("desktop-file-validate " + Quoted(path));
    EXPECT_EQ(run.Code, 0) << run.Out;
    EXPECT_EQ(run.Out, "");
    const TIniText entry(GetBytes(path));
    EXPECT_EQ(entry.Value("Desktop Entry", "MimeType"), "text/css;text/plain;text/x-nolk-zzq;");
    std::string tryExec = entry.Value("Desktop Entry", "TryExec").value_or("");
    // The stored value doubles every backslash; deleting one of each pair and searching on past
    // the kept one turns each two backslashes back into one, giving the original path.
    for (size_t at = tryExec.find("\\\\"); at != std::string::npos;
         at = tryExec.find("\\\\", at + 1))
        tryExec.erase(at, 1);
    EXPECT_EQ(tryExec, GetParam());
}

// Paths with a space, a percent sign, shell metacharacters, a backslash and non-ASCII letters.
INSTANTIATE_TEST_SUITE_P(Paths, DesktopEntry,
                         testing::Values("/usr/bin/nolk", "/opt/my apps/nolk", "/tmp/50%/bin/nolk",
                                         "/tmp/a\"b$c`d\\e/nolk", "/home/пользователь/nolk/nolk"));

TEST(DesktopEntry, ExecQuotesOnlyWhatNeedsIt) {
    const auto exec = [](std::string_view path) {
        return TIniText(DesktopEntryText(path, {})).Value("Desktop Entry", "Exec");
    };
    // Plain paths stay bare, a space brings double quotes, % is doubled to %%, and %F follows for
    // the files.
    EXPECT_EQ(exec("/usr/bin/nolk"), "/usr/bin/nolk %F");
    EXPECT_EQ(exec("/opt/my apps/nolk"), "\"/opt/my apps/nolk\" %F");
    EXPECT_EQ(exec("/tmp/50%/nolk"), "/tmp/50%%/nolk %F");
    // Quoting escapes the quote and the backslash; the value then doubles every backslash.
    EXPECT_EQ(exec("/a\"b\\c/nolk"), "\"/a\\\\\"b\\\\\\\\c/nolk\" %F");
    // A relative program path and a path with a newline are both refused with invalid_argument.
    EXPECT_THROW(DesktopEntryText("nolk", {}), std::invalid_argument);
    EXPECT_THROW(DesktopEntryText("/tmp/a\nb/nolk", {}), std::invalid_argument);
}

// Every key of the shipped dist/nolk.desktop except Exec, TryExec and MimeType must match the
// generated entry, and both must hold the same number of keys.
TEST(DesktopEntry, AgreesWithTheInstalledEntryButForPathAndTypes) {
    const TIniText installed(GetBytes(NOLK_SOURCE_DIR "/dist/nolk.desktop"));
    const TIniText user(DesktopEntryText("/opt/nolk/nolk", {}));
    const std::string group = "Desktop Entry";
    std::vector<std::string> keys = installed.Keys(group);
    EXPECT_EQ(user.Keys(group).size(), keys.size());
    for (const std::string& key : keys) {
        if (key == "Exec" || key == "TryExec" || key == "MimeType")
            continue;
        EXPECT_EQ(user.Value(group, key), installed.Value(group, key)) << key;
    }
    EXPECT_EQ(user.Value(group, "Exec"), "/opt/nolk/nolk %F");
    EXPECT_EQ(user.Value(group, "Categories"), "Utility;TextEditor;");
}

// ---- mimeapps.list ----

struct TEditCase {
    const char* name;
    std::string before;
    const char* group;
    // nullopt asks for the key to be removed, and MimeAppsValue must then read nullopt back.
    std::optional<std::string> value;
    std::string after;
};
// Lets gtest print a failing parameter by its name alone.
void PrintTo(const TEditCase& c, std::ostream* os) {
    *os << c.name;
}

class MimeAppsEdit : public testing::TestWithParam<TEditCase> {};

TEST_P(MimeAppsEdit, SetsOneKeyKeepingEveryOtherLine) {
    const TEditCase& c = GetParam();
    const std::string after = SetMimeAppsValue(c.before, c.group, "text/css", c.value);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(MimeAppsValue(after, c.group, "text/css"), c.value);
}

// A user file with a comment and text/css in both groups, so an edit must touch only the named
// group.
const std::string kUserList = "# mine\n"
                              "[Default Applications]\n"
                              "text/plain=gedit.desktop;\n"
                              "text/css=old.desktop;other.desktop;\n"
                              "\n"
                              "[Added Associations]\n"
                              "text/css=old.desktop;\n";

// Rows expect an empty file to gain the group, and a present key to be replaced in place. Removal
// drops only the key line, keeping the group header, and a new key goes after the group's last
// key, before blank lines. A new group is appended after a blank line, using \n even in a \r\n
// file. Removing a missing key leaves the text unchanged, final break absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, MimeAppsEdit,
    testing::Values(
        TEditCase{"EmptyFile", "", "Default Applications", "nolk.desktop;",
                  "[Default Applications]\ntext/css=nolk.desktop;\n"},
        TEditCase{"ReplaceInPlace", kUserList, "Default Applications", "nolk.desktop;",
                  "# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n"
                  "text/css=nolk.desktop;\n\n[Added Associations]\ntext/css=old.desktop;\n"},
        TEditCase{"RemoveKey", kUserList, "Added Associations", std::nullopt,
                  "# mine\n[Default Applications]\ntext/plain=gedit.desktop;\n"
                  "text/css=old.desktop;other.desktop;\n\n[Added Associations]\n"},
        TEditCase{"AddBeforeBlankLines",
                  "[Default Applications]\ntext/plain=a.desktop\n\n\n[Other]\nx=1\n",
                  "Default Applications", "nolk.desktop;",
                  "[Default Applications]\ntext/plain=a.desktop\ntext/css=nolk.desktop;\n\n\n"
                  "[Other]\nx=1\n"},
        TEditCase{"NewGroupAfterOthers", "[Default Applications]\r\ntext/plain=a.desktop\r\n",
                  "Added Associations", "nolk.desktop;",
                  "[Default Applications]\r\ntext/plain=a.desktop\r\n\n[Added Associations]\n"
                  "text/css=nolk.desktop;\n"},
        TEditCase{"RemoveMissingKeepsText", "[Other]\nx=1", "Default Applications", std::nullopt,
                  "[Other]\nx=1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MimeApps, DefaultApplicationIsTheFirstOfTheList) {
    // The first entry of the value wins; TEXT/PLAIN finds text/plain, an unlisted type gives an
    // empty string, and blank or space-only entries are skipped.
    EXPECT_EQ(DefaultApplication(kUserList, "text/css"), "old.desktop");
    EXPECT_EQ(DefaultApplication(kUserList, "TEXT/PLAIN"), "gedit.desktop");
    EXPECT_EQ(DefaultApplication(kUserList, "text/html"), "");
    EXPECT_EQ(DefaultApplication("[Default Applications]\ntext/css= ; a.desktop\n", "text/css"),
              "a.desktop");
}

// ---- globs2 ----

TEST(MimeGlobs, WeightThenLongestPatternThenHigherFolder) {
    // The first list is the user folder, ranked above the second, and its __NOGLOBS__ clears
    // text/x-old's globs below. Names match without case unless :cs marks the glob. Weight decides
    // before pattern length, so a.inc.php goes to the weight 60 *.php. At equal weight and length
    // the higher folder wins, giving a.tpl to text/x-mine.
    const std::vector<std::vector<TMimeGlob>> folders = {ParseGlobs2("# user\n"
                                                                     "50:text/x-mine:*.tpl\n"
                                                                     "50:text/x-old:__NOGLOBS__\n"),
                                                         ParseGlobs2("50:text/x-old:*.tpl\n"
                                                                     "50:text/x-old:*.old\n"
                                                                     "80:text/html:*.html\n"
                                                                     "50:text/x-long:*.inc.php\n"
                                                                     "60:application/x-php:*.php\n"
                                                                     "50:text/x-cs:*.C:cs\n"
                                                                     "50:text/x-lower:*.c\n"
                                                                     "bad line\n"
                                                                     "x:text/y:*.y\n")};
    const auto type = [&](std::string_view name) { return MimeTypeForFileName(folders, name); };
    EXPECT_EQ(type("a.tpl"), "text/x-mine");
    EXPECT_EQ(type("a.old"), "") << "cleared by the user's __NOGLOBS__";
    EXPECT_EQ(type("INDEX.HTML"), "text/html") << "case ignored";
    EXPECT_EQ(type("a.inc.php"), "application/x-php") << "weight before length";
    EXPECT_EQ(type("a.C"), "text/x-cs");
    EXPECT_EQ(type("a.c"), "text/x-lower");
    EXPECT_EQ(type("a.y"), "");
    // The two malformed lines add nothing, so *.c stays the last glob of the second folder, parsed
    // as weight, type, pattern and a cleared case flag.
    EXPECT_EQ(folders[1].back(), (TMimeGlob{50, "text/x-lower", "*.c", false}));
}

TEST(MimeGlobs, SystemDatabaseKnowsCommonTypes) {
    // Both home folders point nowhere, so only the system database under /usr/share answers.
    const TXdgFolders xdg{"/nonexistent", "/nonexistent", {"/usr/share"}};
    const auto globs = ReadMimeGlobs(xdg);
    EXPECT_EQ(MimeTypeForFileName(globs, "file.txt"), "text/plain");
    EXPECT_EQ(MimeTypeForFileName(globs, "file.css"), "text/css");
    EXPECT_EQ(MimeTypeForFileName(globs, "file.nolkzzq"), "");
}

TEST(Associations, EntryWithoutItsFirstCharacter) {
    EXPECT_EQ(AssociationExtension(".txt"), ".txt");
    // The first character is dropped and a dot put in front: "txt" gives ".xt", while "." and ""
    // give nothing.
    EXPECT_EQ(AssociationExtension("txt"), ".xt");
    EXPECT_EQ(AssociationExtension("."), "");
    EXPECT_EQ(AssociationExtension(""), "");
    EXPECT_EQ(OwnMimeType(".Log"), "text/x-nolk-log");
    // Own types are lowercased under text/x-nolk-, with a space written as _20.
    EXPECT_EQ(OwnMimeType(".a b"), "text/x-nolk-a_20b");
}

// ---- End to end, asked of the desktop's own tools ----

class AssociationRoundTrip : public testing::Test {
protected:
    // Each test gets private XDG homes, two other applications, a mimeapps.list making old.desktop
    // the text/css default, and nolk's entry for text/css.
    void SetUp() override {
        xdg = {folder.File("config"), folder.File("data"), {"/usr/share"}};
        paths = AssocPaths(xdg, folder.File("setting"));
        fs::create_directories(paths.Applications);
        fs::create_directories(folder.File("setting"));
        PutBytes(paths.Applications + "/old.desktop",
                 "[Desktop Entry]\nType=Application\nName=Old\nExec=/bin/true %F\n"
                 "MimeType=text/css;\n");
        PutBytes(paths.Applications + "/other.desktop",
                 "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %F\n");
        fs::create_directories(xdg.ConfigHome);
        PutBytes(paths.MimeAppsList, "[Default Applications]\ntext/css=old.desktop;\n"
                                     "image/png=viewer.desktop;\n");
        // xdg-mime takes an entry only when its program exists.
        const std::string program = folder.File("bin/nolk");
        fs::create_directories(folder.File("bin"));
        PutBytes(program, "#!/bin/sh\n");
        fs::permissions(program, fs::perms(0755));
        WriteDesktopEntry(paths, program, std::vector<std::string>{"text/css"});
    }

    std::string XdgMime(const std::string& args) const {
        // env -i empties the environment, passing on only PATH, HOME and the two XDG homes inside
        // the test folder, so xdg-mime sees none of the real user's settings.
        const TRun run = RunCommand("env -i PATH=\"$PATH\" HOME=" + Quoted(folder.Path()) +
                                    " XDG_CONFIG_HOME=" + Quoted(xdg.ConfigHome) +
                                    " XDG_DATA_HOME=" + Quoted(xdg.DataHome) + " xdg-mime " + args);
        std::string out = run.Out;
        // Trailing newlines are trimmed so answers compare as bare entry names.
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }

    TTestFolder folder;
    TXdgFolders xdg;
    TAssocPaths paths;
};

TEST_F(AssociationRoundTrip, XdgMimeAnswersNolkThenTheOldDefaultAgain) {
    EXPECT_TRUE(DesktopEntryExists(paths));
    EXPECT_EQ(XdgMime("query default text/css"), "old.desktop");
    EXPECT_FALSE(IsAssociated(paths, xdg, ".css"));

    // text/css is already known to the system, so no package for a type of its own is written, and
    // the replaced default is kept in KeptDefaults.
    const TAssocResult made = Associate(paths, xdg, ".css");
    EXPECT_EQ(made.MimeType, "text/css");
    EXPECT_FALSE(made.MimePackageWritten);
    EXPECT_EQ(XdgMime("query default text/css"), "nolk.desktop");
    EXPECT_TRUE(IsAssociated(paths, xdg, ".css"));
    const std::vector<std::string> entries = {".css", ".txt", ".CSS", "x"};
    // ".css" and ".CSS" both map to text/css, which is reported once; ".txt" and "x" add nothing.
    EXPECT_EQ(CheckedMimeTypes(paths, xdg, entries), std::vector<std::string>{"text/css"});
    EXPECT_EQ(TIniFile(paths.KeptDefaults).ReadString(kSectionDefaultsOld, "text/css", ""),
              "old.desktop;");

    // Someone else takes the type, then the user associates again: the older backup stays.
    PutBytes(paths.MimeAppsList,
             SetMimeAppsValue(GetBytes(paths.MimeAppsList), "Default Applications", "text/css",
                              "other.desktop;"));
    // Associating again must not overwrite the backup with other.desktop.
    Associate(paths, xdg, ".css");
    EXPECT_EQ(TIniFile(paths.KeptDefaults).ReadString(kSectionDefaultsOld, "text/css", ""),
              "old.desktop;");

    // Removal restores old.desktop from the backup and deletes the backup; the emptied Added
    // Associations header stays in the file.
    RemoveAssociation(paths, xdg, ".css");
    EXPECT_EQ(XdgMime("query default text/css"), "old.desktop");
    EXPECT_FALSE(IsAssociated(paths, xdg, ".css"));
    EXPECT_FALSE(TIniFile(paths.KeptDefaults).ValueExists(kSectionDefaultsOld, "text/css"));
    EXPECT_EQ(GetBytes(paths.MimeAppsList),
              "[Default Applications]\ntext/css=old.desktop;\nimage/png=viewer.desktop;\n"
              "\n[Added Associations]\n");
}

TEST_F(AssociationRoundTrip, UnclaimedExtensionGetsATypeOfItsOwn) {
    // No glob claims .nolkzzq, so a type of its own is made and its package written.
    const TAssocResult made = Associate(paths, xdg, ".nolkzzq");
    EXPECT_EQ(made.MimeType, "text/x-nolk-nolkzzq");
    ASSERT_TRUE(made.MimePackageWritten);
    // update-mime-database must then build a globs2 from the package holding the new pattern.
    const TRun update = RunCommand("update-mime-database " + Quoted(paths.MimeFolder));
    ASSERT_EQ(update.Code, 0) << update.Out;
    // The database the desktop builds from the package holds the glob.
    EXPECT_NE(GetBytes(paths.MimeFolder + "/globs2").find("text/x-nolk-nolkzzq:*.nolkzzq"),
              std::string::npos);
    EXPECT_EQ(XdgMime("query default text/x-nolk-nolkzzq"), "nolk.desktop");
    EXPECT_EQ(AssociationMimeType(paths, xdg, ".nolkzzq"), "text/x-nolk-nolkzzq");

    // Removing the association drops nolk as the default; the desktop entry itself is removed
    // separately.
    RemoveAssociation(paths, xdg, ".nolkzzq");
    EXPECT_NE(XdgMime("query default text/x-nolk-nolkzzq"), "nolk.desktop");
    RemoveDesktopEntry(paths);
    EXPECT_FALSE(DesktopEntryExists(paths));
    RemoveDesktopEntry(paths); // already gone: nothing to do
}

TEST_F(AssociationRoundTrip, RefusedWriteStopsAtItsStepWithTheFileWhole) {
    // Folders become 0755 so the unprivileged run cannot write mimeapps.list, while the 0777
    // settings folder still accepts the backup.
    const std::string before = GetBytes(paths.MimeAppsList);
    // Another user's mimeapps.list in a folder of theirs; our settings folder is writable.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        if (entry.is_directory())
            fs::permissions(entry.path(), fs::perms(0755));
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions(folder.File("setting"), fs::perms(0777));
    // The lambda's return value comes back as code: 0 only when Associate threw.
    const int code = RunUnprivileged([&] {
        try {
            Associate(paths, xdg, ".css");
        } catch (const std::exception&) {
            return 0;
        }
        return 1;
    });
    EXPECT_EQ(code, 0) << "the refused write must throw";
    EXPECT_EQ(GetBytes(paths.MimeAppsList), before);
    // The backup is written and mimeapps.list is byte for byte as before, so the run stopped at
    // the refused step.
    EXPECT_EQ(TIniFile(paths.KeptDefaults).ReadString(kSectionDefaultsOld, "text/css", ""),
              "old.desktop;")
        << "the step before stays written";
}

} // namespace
} // namespace nolk
