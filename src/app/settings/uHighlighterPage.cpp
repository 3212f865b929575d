// Page "Подсветка": the highlighters' colours, live on every open document.
#include "settings/uSettingPage.h"

namespace nolk {

TSettingPage* CreateHighlighterPage(IMainWindow&, QWidget* parent) {
    return new TSettingPage(parent);
}

} // namespace nolk
