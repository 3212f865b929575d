// Loading and saving section Print through the key table.
#include "core/output/uPrintSettings.h"

#include "core/settings/uSettingFields.h"

namespace nolk {
namespace {

using S = TPrintSettings;
using namespace keys;

// The one key-to-member table that both reading and writing go through, so the two always cover
// the same keys; a member of TPrintSettings left out of it is neither loaded nor saved.
constexpr TSettingField<S> kFields[] = {
    Field(PrintLeft, &S::Left),
    Field(PrintTop, &S::Top),
    Field(PrintWidth, &S::Width),
    Field(PrintHeight, &S::Height),
    Field(PrintMaximized, &S::Maximized),
    Field(PrintHeader, &S::Header),
    Field(PrintFooter, &S::Footer),
    Field(PrintMarginLeft, &S::MarginLeft),
    Field(PrintMarginRight, &S::MarginRight),
    Field(PrintMarginTop, &S::MarginTop),
    Field(PrintMarginBottom, &S::MarginBottom),
    Field(PrintUseHigh, &S::UseHigh),
    Field(PrintLineWrap, &S::LineWrap),
    Field(PrintColorPrint, &S::ColorPrint),
    Field(PrintLineNumbers, &S::LineNumbers),
};

} // namespace

TPrintSettings ReadPrintSettings(const TIniFile& ini) {
    // The struct's member defaults are the starting point for ReadFields.
    TPrintSettings settings;
    ReadFields<S>(ini, kFields, TSettingContext{}, settings);
    return settings;
}

void WritePrintSettings(TIniFile& ini, const TPrintSettings& settings) {
    // All the table's keys are written under kSectionPrint in one call.
    WriteFields<S>(ini, kSectionPrint, kFields, settings);
}

} // namespace nolk
