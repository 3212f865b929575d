// Section Main of Main.ini as a plain value struct: the program's general settings.
#pragma once

#include "core/settings/uSettingsKeys.h"

#include <cstdint>
#include <string>

namespace nolk {

class TIniFile;
class TIniText;

// Members carry the fixed defaults; computed ones (window size, highlighter indices, the file
// tree's folder, StayOnTop) come from the context when read.
struct TMainSettings {
    int32_t Left = keys::MainLeft.key.number;
    int32_t Top = keys::MainTop.key.number;
    int32_t Width = 0;
    int32_t Height = 0;
    bool Maximized = false;
    int32_t FileHistory = keys::MainFileHistory.key.number;
    int32_t HistoryOpenFiles = keys::MainHistoryOpenFiles.key.number;
    bool ShowHistoryPathFile = false;
    std::string FileTreeCurDir;
    bool FileTreeHiddenFile = keys::MainFileTreeHiddenFile.key.number != 0;
    int32_t HighlighterNoTypeFile = 0;
    int32_t HighlighterNewFile = 0;
    int32_t LineBreakNewFile = keys::MainLineBreakNewFile.key.number;
    bool AlreadyDoc = keys::MainAlreadyDoc.key.number != 0;
    bool ExitEsc = keys::MainExitEsc.key.number != 0;
    bool FileChange = keys::MainFileChange.key.number != 0;
    bool CheckUpdate = keys::MainCheckUpdate.key.number != 0;
    bool FileNameFromTextLine = keys::MainFileNameFromTextLine.key.number != 0;
    std::string Skins = std::string(keys::MainSkins.key.text);
    bool StayOnTop = false;
    bool operator==(const TMainSettings&) const = default;
};

TMainSettings ReadMainSettings(const TIniFile& ini, const TSettingContext& context);
// Left, Top, Width, Height and Maximized, as the main window stores them when it closes.
void WriteWindowPlacement(TIniFile& ini, const TMainSettings& settings);
// The keys of the settings dialog's page "Общие" in its order; Skins is not among them.
void WriteGeneralSettings(TIniFile& ini, const TMainSettings& settings);
// The same keys, then Skins, into a text being edited (the settings dialog's one rewrite).
void WriteGeneralSettings(TIniText& text, const TMainSettings& settings);
void WriteSkin(TIniText& text, const TMainSettings& settings);

} // namespace nolk
