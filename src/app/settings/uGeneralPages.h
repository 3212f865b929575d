// The settings dialog's pages that edit Main.ini ("Общие", "Редактор", "Поле нумерации строк",
// "Разное", "Оформление"): built from the control table, filled, read and written.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <cstdint>

class QComboBox;

namespace nolk {

class IMainWindow;
class TIconImage;

// The full page list in its order; index is the entry's icon as well.
struct TPageEntry {
    QString Caption;
    bool SubPage = false;
    bool OwnPage = false; // built here; the others come from their own units
};
QList<TPageEntry> SettingPageEntries();

// Builds page number index of the list (only one of the OwnPage entries); the controls carry
// their object names.
QWidget* BuildGeneralPage(int index, QWidget* parent);

// The lists of the pages in the dialog's order of opening: fonts, highlighter boxes, skins,
// styles. A missing skins or styles folder disables its box.
void FillSettingLists(QWidget* root, const IMainWindow& main);
// The images of "Оформление": the menu icon file or the program's icon, the message icons.
void ShowSettingIcons(QWidget* root);
// Main.ini into the controls, with the dialog's defaults.
void ShowSettingValues(QWidget* root, int highlighterCount);

// What OK and Apply put into effect after writing.
struct TSettingEffects {
    int32_t FileHistory = 0;
    bool ShowHistoryPathFile = false;
    QString Skin; // empty: none chosen
    bool ExitEsc = false;
    bool FileChange = false;
    QString StyleFile; // empty: "Нет стиля"
};
// The controls to Main.ini in one rewrite; throws EIniFileException when refused, the file kept.
TSettingEffects WriteSettingValues(QWidget* root, int highlighterCount);

// The file of an icon image's tag (0-3 the message icons, 4 the menu icon).
QString IconFileName(int tag);

} // namespace nolk
