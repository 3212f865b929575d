// Page "Подсветка": edits reach the shared highlighters, the open documents and the colour files
// at once; a style saved from the page is listed.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>

#include "common/uQtText.h"
#include "core/highlighters/uColourStyles.h"
#include "documents/fEditor.h"
#include "highlighters/uHighlighterLexers.h"
#include "settings/uHighlighterPage.h"
#include "highlighters/uHighlighters.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;
using namespace nolk::test;

namespace {
using Sci = QsciScintillaBase;

// The colours of a component as its file in the settings folder holds them.
TComponentColours SavedColours(const TTestProgram& program, THighlighterId id) {
    // Starts from the definition's creation attributes, then loads over them whatever the
    // component's colour file in setting/ holds.
    const THighlighterDef& def = HighlighterDef(id);
    TComponentColours colours{std::string(def.component), CreationAttributes(def)};
    LoadHighlighterColours(U8(program.Folder() + "setting/"), colours);
    return colours;
}

// Returns -1 when the page has no element of that name.
int ElementIndex(const THighlighterPage& page, const QString& name) {
    return page.cboElements->findText(name);
}

// The first position of the fragment in the editor's text, in bytes.
long PositionOf(QsciScintilla& editor, const char* fragment) {
    // Scintilla positions count UTF-8 bytes, so the text is encoded before the search. A missing
    // fragment gives -1.
    return long(editor.text().toUtf8().indexOf(fragment));
}

struct TStyleLook {
    int Foreground;
    int Background;
    bool Bold;
};

TStyleLook LookAt(QsciScintilla& editor, long position) {
    // The whole document is styled first, so the style read at the position is up to date.
    editor.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    const int style = int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, position));
    // Bold is judged by comparing the style's weight with QFont::Bold.
    return {int(editor.SendScintilla(Sci::SCI_STYLEGETFORE, style)),
            int(editor.SendScintilla(Sci::SCI_STYLEGETBACK, style)),
            std::abs(editor.SendScintilla(Sci::SCI_STYLEGETWEIGHT, style)) >= QFont::Bold};
}

// The main window with an XML document open and the page inside a dialog of its own.
struct TPageFixture {
    TPageFixture() {
        // The program must be started before a document can be opened in its main window.
        program.Start();
        document = program.Main().OpenFile(
            program.MakeFile("note.xml", "<note kind=\"a\">text<!-- c --></note>\n"));
        // The dialog is a child of the main window, so the dialog and the page inside it are
        // deleted along with the window.
        dialog = new QDialog(&program.Main());
        auto* layout = new QVBoxLayout(dialog);
        page = static_cast<THighlighterPage*>(CreateHighlighterPage(program.Main(), dialog));
        layout->addWidget(page);
        // LoadPage fills the page's lists; the tests use the page only after it.
        page->LoadPage();
    }
    // The page edits this same shared instance, so tests can compare the page's selection with it
    // by pointer.
    THighlighter* Xml() { return HighlighterByName(program.Main().Highlighters(), "XML"); }

    TTestProgram program;
    TEditorFrm* document = nullptr;
    QDialog* dialog = nullptr;
    THighlighterPage* page = nullptr;
};
} // namespace

class THighlighterPageTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnXmlAndShowsTheElement() {
        TPageFixture f;
        THighlighterPage& page = *f.page;
        // 17 highlighters are listed, and XML is the one selected first.
        QCOMPARE(page.cboHighlighters->count(), 17);
        QCOMPARE(page.cboHighlighters->currentText(), "XML");
        QCOMPARE(page.SelectedHighlighter(), f.Xml());
        QCOMPARE(page.SynEdit->text(), f.Xml()->SampleText());
        // The preview's lexer belongs to the same shared highlighter, not to a copy.
        QCOMPARE(HighlighterOfLexer(page.SynEdit->lexer()), f.Xml());
        QCOMPARE(page.cboElements->itemText(0), "Attribute Name");

        page.cboElements->setCurrentIndex(ElementIndex(page, "Element Name"));
        // Element Name starts with a navy foreground on white and bold.
        QCOMPARE(page.ceHighlighterFG->Colour(), QColor(0x00, 0x00, 0x80));
        QCOMPARE(page.ceHighlighterBG->Colour(), QColor(Qt::white));
        QVERIFY(page.chkBold->isChecked());
        QVERIFY(!page.chkItalic->isChecked());
        QVERIFY(!page.chkUnderline->isChecked());

        // Every highlighter shows its own sample and elements, the first one selected.
        for (int i = 0; i < page.cboHighlighters->count(); ++i) {
            // Switching highlighters must reload the sample text and the elements and reset the
            // element list to the first one.
            page.cboHighlighters->setCurrentIndex(i);
            THighlighter* shown = page.SelectedHighlighter();
            QVERIFY(shown);
            QCOMPARE(shown->LanguageName(), page.cboHighlighters->itemText(i));
            QCOMPARE(page.SynEdit->text(), shown->SampleText());
            QCOMPARE(page.cboElements->count(), shown->AttributeCount());
            QCOMPARE(page.cboElements->currentIndex(), 0);
        }
    }

    void editsReachTheOpenDocumentAndTheColourFile() {
        TPageFixture f;
        THighlighterPage& page = *f.page;
        QsciScintilla& editor = *f.document->Editor();
        // The first "note" in the text is the element name in "<note".
        const long element = PositionOf(editor, "note");
        const int index = ElementIndex(page, "Element Name");
        page.cboElements->setCurrentIndex(index);

        const QColor chosen(0x12, 0x34, 0x56);
        // ChooseColour applies the colour immediately, unlike SetColour used further below.
        page.ceHighlighterFG->ChooseColour(chosen);
        page.ceHighlighterBG->ChooseColour(QColor(0xF0, 0xE0, 0xD0));
        // Element Name starts bold, so the click turns bold off; with underline on, the saved
        // style is underline alone.
        page.chkBold->click();
        page.chkUnderline->click();

        const TStyleLook look = LookAt(editor, element);
        QCOMPARE(look.Foreground, ColourValue(chosen));
        // 0xD0E0F0 is the colour (F0,E0,D0) in Scintilla's low-byte-red layout.
        QCOMPARE(look.Background, 0xD0E0F0);
        QVERIFY(!look.Bold);
        const THighlighterAttribute saved =
            SavedColours(f.program, THighlighterId::XML).Attributes[size_t(index)];
        QCOMPARE(saved.Foreground, ColourValue(chosen));
        QCOMPARE(saved.Background, 0xD0E0F0);
        QCOMPARE(saved.Style, int32_t(fsUnderline));
        // The shared highlighter, the open document and the file all agree after each edit.
        QCOMPARE(f.Xml()->Attribute(index), saved);
    }

    // The page writes as it goes: "Отмена" takes nothing back, and the next run shows the colour.
    void editsSurviveCancelAndTheNextRun() {
        const QColor chosen(0x20, 0x80, 0x40);
        TPageFixture f;
        const int index = ElementIndex(*f.page, "Comment");
        f.page->cboElements->setCurrentIndex(index);
        f.page->ceHighlighterFG->ChooseColour(chosen);
        // Cancelling the dialog and closing the page must not roll back what the page already
        // wrote.
        f.dialog->reject();
        f.page->ClosePage();
        QCOMPARE(f.Xml()->Attribute(index).Foreground, ColourValue(chosen));

        // The next run reads the file this one left.
        f.program.Stop();
        f.program.Start();
        TEditorFrm* document = f.program.Main().OpenFile(
            f.program.MakeFile("again.xml", "<a><!-- comment --></a>\n"));
        QsciScintilla& editor = *document->Editor();
        QCOMPARE(LookAt(editor, PositionOf(editor, "comment")).Foreground, ColourValue(chosen));
    }

    void backgroundForAllAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Да") << int(mrYes);
        QTest::newRow("Нет") << int(mrNo);
    }
    void backgroundForAllAsksFirst() {
        QFETCH(int, answer);
        TPageFixture f;
        THighlighterPage& page = *f.page;
        page.cboHighlighters->setCurrentText("INI");
        THighlighter* ini = page.SelectedHighlighter();
        const TComponentColours before = ini->Colours();
        // Whether the INI colour file exists beforehand is recorded, so the "No" row can check
        // that it is left exactly as it was.
        const QString file = f.program.SettingFile("highlighter/hIni.ini");
        const bool hadFile = QFileInfo::exists(file);
        page.ceHighlighterBG->SetColour(QColor(0x33, 0x33, 0x33)); // shown, not yet applied

        TMessageScript script(answer);
        page.btnApplyAllHighlighterBG->click();
        QCOMPARE(script.Texts,
                 QStringList{"Применить фон для всех элементов подсветки \"INI\"?"});
        // With "No", neither the colours in memory nor the file change.
        if (answer == mrNo) {
            QCOMPARE(ini->Colours().Attributes, before.Attributes);
            QCOMPARE(QFileInfo::exists(file), hadFile);
            return;
        }
        // 0x333333 reads the same in either byte order, so every element's background must equal
        // it.
        for (const THighlighterAttribute& attribute : ini->Colours().Attributes)
            QCOMPARE(attribute.Background, 0x333333);
        QCOMPARE(SavedColours(f.program, THighlighterId::Ini).Attributes,
                 ini->Colours().Attributes);
    }

    void savedStyleIsListedAndHoldsTheColours() {
        TPageFixture f;
        THighlighterPage& page = *f.page;
        // The dialog's style box on another page, as the dialog has it.
        auto* styles = new QComboBox(f.dialog);
        // After the save, the page appends the new style to this box after "Нет стиля".
        styles->setObjectName("cboStyles");
        styles->addItem("Нет стиля");
        page.cboElements->setCurrentIndex(ElementIndex(page, "Comment"));
        page.ceHighlighterFG->ChooseColour(QColor(0xAB, 0xCD, 0xEF));

        QString shownFolder;
        // The file dialog is answered by script: it records the folder offered, selects Ночь.ini
        // there and accepts.
        TDialogScript answer([&](QDialog& dialog) {
            auto& files = static_cast<QFileDialog&>(dialog);
            shownFolder = files.directory().absolutePath();
            files.selectFile(files.directory().absoluteFilePath("Ночь.ini"));
            dialog.accept();
        });
        QSignalSpy saved(&page, &THighlighterPage::StyleSaved);
        page.btnSaveStyle->click();
        QCOMPARE(answer.Shown, 1);
        // absolutePath has no trailing slash, so one is added before comparing with the styles
        // folder.
        QCOMPARE(shownFolder + '/', f.program.Folder() + "styles/");
        QCOMPARE(saved.count(), 1);
        // The signal carries the style's name without the .ini ending.
        QCOMPARE(saved.first().first().toString(), "Ночь");

        QCOMPARE(styles->count(), 2);
        QCOMPARE(styles->itemText(1), "Ночь");
        const std::string stylesFolder = U8(f.program.Folder() + "styles");
        QCOMPARE(ListColourStyles(stylesFolder).value(), std::vector<std::string>{"Ночь"});
        // Applying it gives the colour back after it was changed again.
        page.ceHighlighterFG->ChooseColour(Qt::black);
        QList<THighlighter*> components = HighlighterComponents(&f.program.Main());
        // The style path is looked up in a one-folder list holding only the program's styles
        // folder.
        QVERIFY(ApplyColourStyle(QStr(ColourStylePath(std::span(&stylesFolder, 1), "Ночь")),
                                 f.program.Folder() + "setting/", components));
        QCOMPARE(f.Xml()->Attribute(ElementIndex(page, "Comment")).Foreground,
                 ColourValue(QColor(0xAB, 0xCD, 0xEF)));
    }
};

NOLK_TEST_CLASS(THighlighterPageTest)
#include "highlighterpage_test.moc"
