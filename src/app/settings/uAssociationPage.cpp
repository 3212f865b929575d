// Page "Ассоциация": the desktop entry and the default application of each extension's type.
#include "settings/uSettingPage.h"

namespace nolk {

TSettingPage* CreateAssociationPage(IMainWindow&, QWidget* parent) {
    return new TSettingPage(parent);
}

} // namespace nolk
