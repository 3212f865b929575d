// What the text-function tests share: a program with one document and scripted dialogs.
#pragma once

#include <QDialog>
#include <QString>
#include <Qsci/qsciscintilla.h>
#include <functional>

#include "documents/fEditor.h"
#include "documents/uSaveFile.h"
#include "shell/fMain.h"
#include "textfuncs/uTextDialogs.h"
#include "uTestProgram.h"

namespace nolk::test {

// Main.ini with tab width 4 and the right margin at 10, so the cases stay short.
inline const QByteArray kShortEditorIni = "[Editor]\r\nTabWidth=4\r\nRightEdge=10\r\n";

// A program with one new document holding text.
struct TDocumentProgram {
    explicit TDocumentProgram(const QString& text, const QByteArray& mainIni = kShortEditorIni) {
        Program.WriteSetting(QStringLiteral("Main.ini"), mainIni);
        Main = &Program.Start();
        Document = Main->OpenFile(QString());
        Editor()->setText(text);
        Main->actListUpdate();
    }
    QsciScintilla* Editor() const { return Document->Editor(); }
    // Selects from one (line, index) to another, 0-based, and lets the commands see it.
    void Select(int lineFrom, int indexFrom, int lineTo, int indexTo) const {
        Editor()->setSelection(lineFrom, indexFrom, lineTo, indexTo);
        Main->actListUpdate();
    }
    void SelectAll() const {
        Editor()->selectAll(true);
        Main->actListUpdate();
    }
    void Trigger(const char* command) const { Main->Commands().Action(command)->trigger(); }
    long Caret() const { return Editor()->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS); }

    TTestProgram Program;
    TMainFrm* Main = nullptr;
    TEditorFrm* Document = nullptr;
};

// Chooses in the system dialogs of the paste commands; notes their titles.
struct TChooseScript {
    explicit TChooseScript(QString choice) : Choice(std::move(choice)) {
        SetChoiceResponder([this](QDialog& dialog) {
            Titles.append(dialog.windowTitle());
            Dialogs.append(dialog.metaObject()->className());
            return Choice;
        });
    }
    ~TChooseScript() { SetChoiceResponder(nullptr); }
    QString Choice;
    QStringList Titles;
    QStringList Dialogs;
};

} // namespace nolk::test
