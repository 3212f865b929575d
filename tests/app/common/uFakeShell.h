// The desktop's services for tests: what would be opened is noted, never opened.
#pragma once

#include <QStringList>

#include "platform/uShell.h"

namespace nolk::test {

class TFakeShell : public IShell {
public:
    TFakeShell() { SetShell(this); }
    ~TFakeShell() override { SetShell(nullptr); }
    TFakeShell(const TFakeShell&) = delete;
    TFakeShell& operator=(const TFakeShell&) = delete;

    bool Open(const QString& target) override {
        Opened.append(target);
        return true;
    }
    // Icons come from the themes of this machine: nothing starts for them.
    std::pair<QString, QIcon> TypeIcon(const QString& path) override {
        return DesktopShell().TypeIcon(path);
    }

    QStringList Opened;
};

} // namespace nolk::test
