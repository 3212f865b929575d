// A main window over a temporary program folder and a fake desktop, and a scripted answer to
// message boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "common/fMessage.h"
#include "common/uDialogResponder.h"
#include "shell/fMain.h"
#include "uFakeShell.h"

class QDialog;

namespace nolk::test {

class TTestProgram {
public:
    TTestProgram();
    ~TTestProgram();

    // Builds the main window; settings files written before this are read by it.
    TMainFrm& Start();
    TMainFrm& Main() { return *AMain; }
    // Closes the main window as a user would and destroys it.
    void Stop();

    QString Folder() const { return ADir.path() + '/'; }
    QString SettingFile(const QString& name) const { return Folder() + "setting/" + name; }
    void WriteSetting(const QString& name, const QByteArray& content) const;
    QString ReadSetting(const QString& name) const;
    QString MakeFile(const QString& name, const QByteArray& content) const;
    // What the program asked the desktop to open: no test starts a browser.
    const QStringList& Opened() const { return AShell.Opened; }

private:
    TFakeShell AShell;
    QTemporaryDir ADir;
    std::unique_ptr<TMainFrm> AMain;
};

// Answers every message box with the button of the given result (2 = Escape), recording texts.
class TMessageScript {
public:
    explicit TMessageScript(int answer = mrCancel);
    ~TMessageScript();
    QStringList Texts;
    int Answer;
};

// Answers the modal dialogs of kind (any dialog by default) that have no responder of a nearer
// class; counts them.
class TDialogScript {
public:
    explicit TDialogScript(std::function<void(QDialog&)> answer,
                           const QMetaObject& kind = QDialog::staticMetaObject);
    ~TDialogScript();
    int Shown = 0;

private:
    const QMetaObject& AKind;
};

} // namespace nolk::test
