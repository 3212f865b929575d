// The INI store over the file system: read, edit one thing, write back through the safe writer.
#include "core/settings/uIniFile.h"

#include "core/settings/uSettingsFiles.h"
#include "core/settings/uSettingsText.h"
#include "core/shell/uSafeFile.h"

#include <cerrno>
#include <ctime>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unordered_map>

namespace nolk {

namespace {

// What a file is and when it last changed, as far as stat tells.
struct TStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{}, Changed{};
    bool operator==(const TStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
               Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

// Nothing when stat fails; missing then tells whether the file is simply not there.
std::optional<TStamp> StampOf(const std::string& path, bool* missing = nullptr) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (missing != nullptr)
            *missing = errno == ENOENT || errno == ENOTDIR;
        return std::nullopt;
    }
    return TStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// A file's time only moves in the clock's steps: a change within a second of the time it shows
// may leave it as it was, so until then the text itself is compared.
bool Settled(const TStamp& stamp, const timespec& now) {
    return now.tv_sec > stamp.Modified.tv_sec + 1;
}

struct TParsed {
    TStamp Stamp;
    bool Settled = false;
    bool Refused = false; // unreadable, or damaged and not moved aside: never rewritten
    std::string Text;
    std::shared_ptr<const TIniText> Ini;
};

constexpr size_t kMaxParsedFiles = 64;
std::mutex gParsedGuard;
std::unordered_map<std::string, TParsed> gParsed;
uint64_t gParses = 0;

const std::shared_ptr<const TIniText>& NoText() {
    static const auto empty = std::make_shared<const TIniText>(std::string_view());
    return empty;
}

// Reads and parses the file, keeping the result under stamp (taken before the reading).
const TParsed& Parse(const std::string& path, const TStamp& stamp, const timespec& now) {
    if (gParsed.size() >= kMaxParsedFiles)
        gParsed.clear();
    TParsed& parsed = gParsed[path];
    parsed = TParsed{stamp, Settled(stamp, now), false, {}, {}};
    ++gParses;
    try {
        parsed.Text = ReadSettingsText(path).value_or(std::string());
        parsed.Ini = std::make_shared<const TIniText>(parsed.Text);
    } catch (const std::exception&) {
        parsed.Refused = true;
        parsed.Ini = NoText();
    }
    return parsed;
}

// The file parsed, from the last parse while the file stays the same; throws EIniFileException
// when the file must not be rewritten.
std::shared_ptr<const TIniText> ParsedFile(const std::string& path) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    bool missing = false;
    const std::optional<TStamp> stamp = StampOf(path, &missing);
    const std::lock_guard lock(gParsedGuard);
    if (!stamp) {
        gParsed.erase(path);
        if (missing)
            return NoText();
        throw EIniFileException(path);
    }
    const auto found = gParsed.find(path);
    const TParsed* parsed = nullptr;
    if (found == gParsed.end() || !(found->second.Stamp == *stamp)) {
        parsed = &Parse(path, *stamp, now);
    } else if (!found->second.Settled && !found->second.Refused) {
        std::optional<std::string> text;
        try {
            text = ReadSettingsText(path);
        } catch (const std::exception&) {
        }
        if (text && *text == found->second.Text) {
            found->second.Settled = Settled(*stamp, now);
            parsed = &found->second;
        } else {
            parsed = &Parse(path, *stamp, now);
        }
    } else {
        parsed = &found->second;
    }
    if (parsed->Refused)
        throw EIniFileException(path);
    return parsed->Ini;
}

// What was just written, so the next reading need not parse it again.
void KeepWritten(const std::string& path, TIniText ini, std::string text) {
    const std::optional<TStamp> stamp = StampOf(path);
    const std::lock_guard lock(gParsedGuard);
    if (!stamp) {
        gParsed.erase(path);
        return;
    }
    if (gParsed.size() >= kMaxParsedFiles)
        gParsed.clear();
    gParsed[path] = {*stamp, false, false, std::move(text),
                     std::make_shared<const TIniText>(std::move(ini))};
}

} // namespace

TIniFile::TIniFile(std::string path) : fPath(std::move(path)) {}

uint64_t TIniFile::Parses() {
    const std::lock_guard lock(gParsedGuard);
    return gParses;
}

std::shared_ptr<const TIniText> TIniFile::Load() const {
    try {
        return ParsedFile(fPath);
    } catch (const EIniFileException&) {
        return NoText();
    }
}

// A file that exists but cannot be read must not be replaced by the one key being written.
TIniText TIniFile::LoadForWrite() const {
    return *ParsedFile(fPath);
}

void TIniFile::Store(TIniText text) {
    std::string bytes = text.Text();
    try {
        WriteFileAtomic(fPath, bytes);
    } catch (const std::exception&) {
        throw EIniFileException(fPath);
    }
    KeepWritten(fPath, std::move(text), std::move(bytes));
}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view def) const {
    return Load()->Value(section, key).value_or(std::string(def));
}

int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key, int32_t def) const {
    const auto text = Load()->Value(section, key);
    return text ? ParseIniInteger(*text).value_or(def) : def;
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::Update(const std::function<void(TIniText& text)>& edit) {
    TIniText text = LoadForWrite();
    edit(text);
    Store(std::move(text));
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Update([&](TIniText& text) { text.SetValue(section, key, value); });
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteValues(std::string_view section, const TIniValues& values) {
    Update([&](TIniText& text) {
        for (const auto& [key, value] : values)
            text.SetValue(section, key, value);
    });
}

bool TIniFile::ValueExists(std::string_view section, std::string_view key) const {
    return Load()->Value(section, key).has_value();
}

bool TIniFile::SectionExists(std::string_view section) const {
    return Load()->HasSection(section);
}

std::vector<std::string> TIniFile::ReadSection(std::string_view section) const {
    return Load()->Keys(section);
}

TIniValues TIniFile::ReadSectionValues(std::string_view section) const {
    return Load()->Values(section);
}

std::vector<std::string> TIniFile::ReadSections() const {
    return Load()->Sections();
}

void TIniFile::EraseSection(std::string_view section) {
    Update([&](TIniText& text) { text.EraseSection(section); });
}

void TIniFile::DeleteKey(std::string_view section, std::string_view key) {
    Update([&](TIniText& text) { text.DeleteKey(section, key); });
}

} // namespace nolk
