// Loading and saving section Main through the key table.
#include "core/settings/uMainSettings.h"

#include "core/settings/uSettingFields.h"

namespace nolk {
namespace {

using S = TMainSettings;
using namespace keys;

// Kept separate so WriteWindowPlacement stores just these five keys, the order in the table being
// the order they are handled.
constexpr TSettingField<S> kPlacement[] = {
    Field(MainLeft, &S::Left),           Field(MainTop, &S::Top),
    Field(MainWidth, &S::Width),         Field(MainHeight, &S::Height),
    Field(MainMaximized, &S::Maximized),
};

// Skins and StayOnTop are not in this group, so writing it never touches them.
constexpr TSettingField<S> kGeneral[] = {
    Field(MainFileHistory, &S::FileHistory),
    Field(MainHistoryOpenFiles, &S::HistoryOpenFiles),
    Field(MainShowHistoryPathFile, &S::ShowHistoryPathFile),
    Field(MainFileTreeCurDir, &S::FileTreeCurDir),
    Field(MainFileTreeHiddenFile, &S::FileTreeHiddenFile),
    Field(MainHighlighterNoTypeFile, &S::HighlighterNoTypeFile),
    Field(MainHighlighterNewFile, &S::HighlighterNewFile),
    Field(MainLineBreakNewFile, &S::LineBreakNewFile),
    Field(MainAlreadyDoc, &S::AlreadyDoc),
    Field(MainExitEsc, &S::ExitEsc),
    Field(MainFileChange, &S::FileChange),
    Field(MainCheckUpdate, &S::CheckUpdate),
    Field(MainFileNameFromTextLine, &S::FileNameFromTextLine),
};

// Read here, but no function in this file writes these through the table: Skins goes through
// WriteSkin only.
constexpr TSettingField<S> kOthers[] = {
    Field(MainSkins, &S::Skins),
    Field(MainStayOnTop, &S::StayOnTop),
};

} // namespace

// Each field starts from the struct's defaults, and the three groups are read in turn from the
// same file.
TMainSettings ReadMainSettings(const TIniFile& ini, const TSettingContext& context) {
    TMainSettings settings;
    ReadFields<S>(ini, kPlacement, context, settings);
    ReadFields<S>(ini, kGeneral, context, settings);
    ReadFields<S>(ini, kOthers, context, settings);
    return settings;
}

void WriteWindowPlacement(TIniFile& ini, const TMainSettings& settings) {
    WriteFields<S>(ini, kSectionMain, kPlacement, settings);
}

void WriteGeneralSettings(TIniFile& ini, const TMainSettings& settings) {
    WriteFields<S>(ini, kSectionMain, kGeneral, settings);
}

void WriteGeneralSettings(TIniText& text, const TMainSettings& settings) {
    WriteFields<S>(text, kSectionMain, kGeneral, settings);
}

void WriteSkin(TIniText& text, const TMainSettings& settings) {
    // Sets only the skin key in section Main of the text; nothing reaches the disk until the text
    // is stored.
    text.SetValue(kSectionMain, MainSkins.key.name, settings.Skins);
}

} // namespace nolk
