// The test program folder and the message-box responder.
#include "uTestProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "common/uDialogResponder.h"
#include "platform/uPlatformPaths.h"

namespace nolk::test {

TTestProgram::TTestProgram() {
    // The override must be set before any main window exists, so that settings are read and
    // written inside the temporary folder; the destructor clears it only after Stop.
    SetProgramFolderOverride(ADir.path());
    // WriteSetting opens files under setting/ and QFile makes no folders, so the folder is made
    // here.
    QDir().mkpath(Folder() + "setting");
}

TTestProgram::~TTestProgram() {
    Stop();
    SetProgramFolderOverride(QString());
}

TMainFrm& TTestProgram::Start() {
    AMain = std::make_unique<TMainFrm>();
    AMain->show();
    // Lets the window handle what showing it queued before the test acts on it.
    QCoreApplication::processEvents();
    return *AMain;
}

void TTestProgram::Stop() {
    if (!AMain)
        return;
    // Modified documents are dropped, not saved.
    TMessageScript discard(mrNo);
    // The discard script must stay in scope while close runs, so that a save prompt raised during
    // closing gets mrNo.
    AMain->close();
    QCoreApplication::processEvents();
    AMain.reset();
}

void TTestProgram::WriteSetting(const QString& name, const QByteArray& content) const {
    QFile file(SettingFile(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

QString TTestProgram::ReadSetting(const QString& name) const {
    QFile file(SettingFile(name));
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

QString TTestProgram::MakeFile(const QString& name, const QByteArray& content) const {
    const QString path = Folder() + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

TMessageScript::TMessageScript(int answer) : Answer(answer) {
    // The captured this stays valid because the destructor removes the responder. The text is
    // recorded first, so boxes that are rejected are recorded too.
    SetDialogResponder<TMessageFrm>([this](TMessageFrm& box) {
        Texts.append(box.Text());
        for (QPushButton* button : {box.btn1, box.btn2, box.btn3, box.btn4})
            if (!button->isHidden() && button->property("modalResult").toInt() == Answer) {
                button->click();
                return;
            }
        // No visible button carries the wanted result, so the box is closed as Escape would close
        // it.
        box.reject();
    });
}

TMessageScript::~TMessageScript() {
    SetDialogResponder<TMessageFrm>(nullptr);
}

TDialogScript::TDialogScript(std::function<void(QDialog&)> answer, const QMetaObject& kind)
    : AKind(kind) {
    SetDialogResponder(kind, [this, answer](QDialog& dialog) {
        // Shown counts before the answer runs, so it also counts a dialog that the answer leaves
        // open or that throws.
        ++Shown;
        answer(dialog);
    });
}

TDialogScript::~TDialogScript() {
    SetDialogResponder(AKind, nullptr);
}

} // namespace nolk::test
