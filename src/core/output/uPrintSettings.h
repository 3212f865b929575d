// Section Print of Main.ini as a plain value struct: the print window's bounds, texts, margins and
// options.
#pragma once

#include <cstdint>
#include <string>

#include "core/settings/uSettingsKeys.h"

namespace nolk {

class TIniFile;

// Members carry the defaults. Texts are UTF-8; margins are millimetres, 1 to 50.
struct TPrintSettings {
    int32_t Left = keys::PrintLeft.key.number;
    int32_t Top = keys::PrintTop.key.number;
    int32_t Width = keys::PrintWidth.key.number;
    int32_t Height = keys::PrintHeight.key.number;
    bool Maximized = keys::PrintMaximized.key.number != 0;
    std::string Header = std::string(keys::PrintHeader.key.text);
    std::string Footer = std::string(keys::PrintFooter.key.text);
    int32_t MarginLeft = keys::PrintMarginLeft.key.number;
    int32_t MarginRight = keys::PrintMarginRight.key.number;
    int32_t MarginTop = keys::PrintMarginTop.key.number;
    int32_t MarginBottom = keys::PrintMarginBottom.key.number;
    bool UseHigh = keys::PrintUseHigh.key.number != 0;
    bool LineWrap = keys::PrintLineWrap.key.number != 0;
    bool ColorPrint = keys::PrintColorPrint.key.number != 0;
    bool LineNumbers = keys::PrintLineNumbers.key.number != 0;

    // Stored bounds are used only when one of them is non-zero; else the window is centred on the
    // main window.
    bool HasBounds() const { return Left != 0 || Top != 0 || Width != 0 || Height != 0; }
    bool operator==(const TPrintSettings&) const = default;
};

// Read when the print window opens; margins out of 1..50 are brought into it.
TPrintSettings ReadPrintSettings(const TIniFile& ini);
// Every key of the section in one rewrite, only when "Печать" is pressed.
void WritePrintSettings(TIniFile& ini, const TPrintSettings& settings);

} // namespace nolk
