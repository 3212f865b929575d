// Highlighter components: the list, colour files, lexers that follow the components, links,
// colour styles.
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintilla.h>
#include <cstdlib>

#include "documents/fEditor.h"
#include "highlighters/uHighlighterLexers.h"
#include "highlighters/uHighlighters.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {
using Sci = QsciScintillaBase;

// The seventeen components over a temporary settings folder.
struct TComponents {
    TComponents() : components(CreateHighlighters(&owner)) {
        FillHighlighters(list, HighlighterItems(components));
        QDir().mkpath(Setting());
    }
    THighlighter* Get(const QString& component) const {
        return owner.findChild<THighlighter*>(component);
    }
    QString Setting() const { return dir.path() + "/setting/"; }
    void WriteFile(const QString& name, const QByteArray& content) const {
        QDir().mkpath(QFileInfo(name).path());
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void WriteHighlighterFile(const QString& component, const QByteArray& content) const {
        WriteFile(Setting() + "highlighter/" + component + ".ini", content);
    }

    QTemporaryDir dir;
    QObject owner;
    QList<THighlighter*> components;
    THighlighterList list;
};

int AttributeIndex(const THighlighter* highlighter, const char* name) {
    for (int i = 0; i < highlighter->AttributeCount(); ++i)
        if (highlighter->Attribute(i).Name == name)
            return i;
    return -1;
}

THighlighterAttribute AttributeOf(const THighlighter* highlighter, const char* name) {
    return highlighter->Attribute(AttributeIndex(highlighter, name));
}

// An editor showing text through a lexer of the component, styled whole.
struct TStyledEditor {
    TStyledEditor(THighlighter* highlighter, const QString& text) {
        lexer = highlighter->CreateLexer(&editor);
        editor.setLexer(lexer);
        editor.setText(text);
        editor.SendScintilla(Sci::SCI_COLOURISE, 0, -1);
    }
    int StyleAt(int position) const {
        return int(editor.SendScintilla(Sci::SCI_GETSTYLEAT, position));
    }
    // The byte range of the first occurrence of fragment.
    std::pair<int, int> Find(const QString& fragment) const {
        const QByteArray bytes = editor.text().toUtf8();
        const int start = int(bytes.indexOf(fragment.toUtf8()));
        return {start, start + int(fragment.toUtf8().size())};
    }
    int Foreground(int style) const {
        return int(editor.SendScintilla(Sci::SCI_STYLEGETFORE, style));
    }
    // The editor keeps the font's weight (negated by the Qt port).
    bool Bold(int style) const {
        return std::abs(editor.SendScintilla(Sci::SCI_STYLEGETWEIGHT, style)) >= QFont::Bold;
    }

    QsciScintilla editor;
    QsciLexer* lexer = nullptr;
};
} // namespace

class THighlightersTest : public QObject {
    Q_OBJECT
private slots:
    void listHasTheStoredOrderAndLookups() {
        TComponents set;
        QStringList names;
        for (const THighlighterItem& item : set.list)
            names << item.Name;
        QCOMPARE(names,
                 (QStringList{"C/C++", "Cascading Style Sheet", "HTML", "HTML Multi", "INI", "Java",
                              "JavaScript", "MS VBScript", "MS-DOS Batch", "Object Pascal", "Perl",
                              "PHP", "SQL", "URI", "Visual Basic", "x86 Assembly", "XML"}));
        QCOMPARE(HighlighterByName(set.list, "html MULTI"), set.Get("SynMultiSyn"));
        QCOMPARE(HighlighterByName(set.list, "Pascal"), nullptr);
        QCOMPARE(HighlighterForExtension(set.list, ".php"), set.Get("SynMultiSyn"));
        QCOMPARE(HighlighterForExtension(set.list, ".INC"), set.Get("hPas"));
        QCOMPARE(HighlighterForExtension(set.list, ".txt"), set.Get("hNone"));
        QCOMPARE(HighlighterForExtension(set.list, ""), nullptr);
        QCOMPARE(HighlighterComponents(&set.owner), set.components);
        QCOMPARE(set.Get("SynMultiSyn")->ClassLanguageName(), "General Multi-Highlighter");
        const QString filter = GetHighlighterFilter(set.list);
        QVERIFY(filter.startsWith("C/C++ файлы (*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu)|"
                                  "*.c;*.cpp;*.cc;*.h;*.hpp;*.hh;*.cxx;*.hxx;*.cu|"
                                  "Cascading Stylesheets (*.css)|*.css|"));
        QVERIFY(filter.contains("|*.php;*.php3;*.phtml;|SQL файлы"));
    }

    void loadKeepsWhatTheFileLacks() {
        TComponents set;
        THighlighter* cpp = set.Get("hCpp");
        const TComponentColours created = cpp->Colours();
        LoadHighlighter(cpp, set.Setting());
        QCOMPARE(cpp->Colours().Attributes, created.Attributes);
        QVERIFY(QDir(set.Setting() + "highlighter").exists());

        set.WriteHighlighterFile("hCpp", "[Comment]\r\nForeground=255\r\n[String]\r\nStyle=1\r\n");
        int changes = 0;
        connect(cpp, &THighlighter::Changed, this, [&] { ++changes; });
        LoadHighlighter(cpp, set.Setting());
        QCOMPARE(changes, 1);
        const THighlighterAttribute comment = AttributeOf(cpp, "Comment");
        QCOMPARE(comment.Foreground, 255);
        QCOMPARE(comment.Background, kWhite);
        QCOMPARE(comment.Style, int(fsItalic));
        QCOMPARE(AttributeOf(cpp, "String").Style, int(fsBold));
        QCOMPARE(AttributeOf(cpp, "String").Foreground, 0x000099);
        LoadHighlighter(nullptr, set.Setting());
    }

    void saveWritesTheFileThatLoadReads() {
        TComponents set;
        THighlighter* ini = set.Get("hIni");
        THighlighterAttribute key = AttributeOf(ini, "Key");
        key.Foreground = 0x123456;
        key.Style = fsUnderline | fsStrikeOut;
        ini->SetAttribute(AttributeIndex(ini, "Key"), key);
        SaveHighlighter(ini, set.Setting());
        TComponents other;
        LoadHighlighter(other.Get("hIni"), set.Setting());
        QCOMPARE(other.Get("hIni")->Colours().Attributes, ini->Colours().Attributes);
    }

    void multiLoadsItsSchemesFiles() {
        TComponents set;
        set.WriteHighlighterFile("SynMultiSyn", "[PHP]\r\nForeground=1\r\n");
        set.WriteHighlighterFile("hHTML", "[Text]\r\nForeground=2\r\n");
        set.WriteHighlighterFile("hCss", "[Value]\r\nForeground=3\r\n");
        set.WriteHighlighterFile("hPHP", "[Variable]\r\nForeground=4\r\n");
        set.WriteHighlighterFile("hCpp", "[Comment]\r\nForeground=5\r\n");
        LoadHighlighter(set.Get("SynMultiSyn"), set.Setting());
        QCOMPARE(AttributeOf(set.Get("SynMultiSyn"), "PHP").Foreground, 1);
        QCOMPARE(AttributeOf(set.Get("hHTML"), "Text").Foreground, 2);
        QCOMPARE(AttributeOf(set.Get("hCss"), "Value").Foreground, 3);
        QCOMPARE(AttributeOf(set.Get("hPHP"), "Variable").Foreground, 4);
        QCOMPARE(AttributeOf(set.Get("hCpp"), "Comment").Foreground, 0x009900);
    }

    void everyComponentStylesItsSample_data() {
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("owner"); // the component whose attribute colours it
        auto row = [](const char* component, const char* fragment, const char* attribute,
                      const char* owner = nullptr) {
            QTest::addRow("%s %s", component, attribute)
                << component << fragment << attribute << (owner ? owner : component);
        };
        row("hCpp", "// накопитель", "Comment");
        row("hCpp", "return", "Reserved Word");
        row("hCpp", "#include", "Preprocessor");
        row("hCss", "/* Стиль страницы */", "Comment");
        row("hCss", "font-family", "Reserved Word");
        row("hHTML", "<!-- Заголовок -->", "Comment");
        row("hHTML", "&amp;", "Escape");
        row("hHTML", "bgcolor", "Identifier");
        row("hIni", "; Настройки программы", "Comment");
        row("hIni", "Left", "Key");
        row("hJava", "/** Точка входа */", "Comment");
        row("hJava", "public", "Reserved Word");
        row("hJS", "// Сумма чисел", "Comment");
        row("hJS", "function", "Reserved Word");
        row("hVBS", "' Приветствие", "Comment");
        row("hVBS", "Dim", "Reserved Word");
        row("hBat", "rem Копирование файлов", "Comment");
        row("hBat", ":copy", "Label");
        row("hPas", "{ Пример модуля }", "Comment");
        row("hPas", "begin", "Reserved Word");
        row("hPas", "{$R *.res}", "Directive");
        row("hPerl", "# Подсчёт строк", "Comment");
        row("hPerl", "foreach", "Reserved Word");
        row("hPHP", "// Приветствие", "Comment");
        row("hPHP", "function", "Reserved Word");
        row("hPHP", "$count", "Variable");
        row("hSQL", "-- Список клиентов", "Comment");
        row("hSQL", "SELECT", "Reserved Word");
        row("hNone", "http://www.example.com/nolk/index.html", "URI");
        row("hNone", "Обычный", "Identifier");
        row("hVB", "' Модуль расчёта", "Comment");
        row("hVB", "Function", "Reserved Word");
        row("hAsm", "; Сумма двух чисел", "Comment");
        row("hAsm", "mov", "Reserved Word");
        row("hXML", "<!-- Записка -->", "Comment");
        row("hXML", "date", "Attribute Name");
        row("SynMultiSyn", "<?php", "PHP");
        row("SynMultiSyn", "<style", "Reserved Word", "hHTML");
        row("SynMultiSyn", "// приветствие", "Comment", "hJS");
        row("SynMultiSyn", "function", "Reserved Word", "hJS");
        row("SynMultiSyn", "echo", "Reserved Word", "hPHP");
    }
    void everyComponentStylesItsSample() {
        QFETCH(QString, component);
        QFETCH(QString, fragment);
        QFETCH(QString, attribute);
        QFETCH(QString, owner);
        TComponents set;
        THighlighter* highlighter = set.Get(component);
        TStyledEditor view(highlighter, highlighter->SampleText());
        const auto [start, end] = view.Find(fragment);
        QVERIFY(start >= 0);
        const THighlighterAttribute expected =
            AttributeOf(set.Get(owner), attribute.toUtf8().constData());
        const int colour = expected.Foreground == kNoColour ? 0 : expected.Foreground; // black
        for (int position = start; position < end; ++position) {
            const int style = view.StyleAt(position);
            QCOMPARE(AttributeNameOfStyle(view.lexer, style), attribute);
            QCOMPARE(view.Foreground(style), colour);
            QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETBACK, style), long(kWhite));
        }
    }

    void lexerFollowsComponentChanges() {
        TComponents set;
        THighlighter* cpp = set.Get("hCpp");
        TStyledEditor view(cpp, "int x; // note");
        QCOMPARE(HighlighterOfLexer(view.lexer), cpp);
        const int comment = view.StyleAt(view.Find("// note").first);
        const int number = AttributeIndex(cpp, "Comment");
        THighlighterAttribute changed = cpp->Attribute(number);
        changed.Foreground = 0x0000FF;
        changed.Background = 0x00FFFF;
        changed.Style = fsBold;
        cpp->SetAttribute(number, changed);
        QCOMPARE(view.Foreground(comment), 0x0000FF);
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETBACK, comment), long(0x00FFFF));
        QVERIFY(view.Bold(comment));
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETITALIC, comment), 0L);

        // The multi-highlighter follows its schemes' components.
        TStyledEditor multi(set.Get("SynMultiSyn"), "<script>// c\n</script>");
        const int script = multi.StyleAt(multi.Find("// c").first);
        THighlighter* js = set.Get("hJS");
        THighlighterAttribute jsComment = AttributeOf(js, "Comment");
        jsComment.Foreground = 0x445566;
        js->SetAttribute(AttributeIndex(js, "Comment"), jsComment);
        QCOMPARE(multi.Foreground(script), 0x445566);
    }

    void lexerBaseGivesFontAndMissingColours() {
        TComponents set;
        THighlighter* cpp = set.Get("hCpp");
        TStyledEditor view(cpp, "int x = 42; // note");
        SetLexerBase(view.lexer, QFont("Liberation Mono", 14), QColor(0x11, 0x22, 0x33),
                     QColor(0x44, 0x55, 0x66));
        const int number = view.StyleAt(view.Find("42").first);
        const int keyword = view.StyleAt(view.Find("int").first);
        const int comment = view.StyleAt(view.Find("// note").first);
        QCOMPARE(AttributeOf(cpp, "Number").Foreground, kNoColour);
        QCOMPARE(view.Foreground(number), 0x332211);
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETBACK, number), long(kWhite));
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETSIZE, keyword), 14L);
        QVERIFY(view.Bold(keyword));
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETITALIC, comment), 1L);
        QCOMPARE(view.lexer->font(comment).family(), "Liberation Mono");
        QCOMPARE(view.lexer->defaultPaper(), QColor(0x44, 0x55, 0x66));
    }

    void linkRuns_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("ends before a comma")
            << "see http://x.ru/a?b=1, then" << QStringList{"http://x.ru/a?b=1"};
        QTest::newRow("prefix in capitals") << "WWW.Example.com" << QStringList{"WWW.Example.com"};
        QTest::newRow("other letter first") << "xhttp://a.ru" << QStringList{};
        QTest::newRow("after Cyrillic")
            << "Почта mailto:a@b.ru и ftp://f.ru" << QStringList{"mailto:a@b.ru", "ftp://f.ru"};
        QTest::newRow("link character before the prefix") << "см.:http://a.ru" << QStringList{};
        QTest::newRow("no prefix") << "example.com/path" << QStringList{};
        QTest::newRow("https and news") << "https:x news:y" << QStringList{"https:x", "news:y"};
    }
    void linkRuns() {
        QFETCH(QString, text);
        QFETCH(QStringList, links);
        const QByteArray bytes = text.toUtf8();
        QStringList found;
        for (const TLinkRun& run : FindLinkRuns({bytes.constData(), size_t(bytes.size())}))
            found << QString::fromUtf8(bytes.mid(run.start, run.length));
        QCOMPARE(found, links);
    }

    void uriLexerMarksLinksAndVisitedLinks() {
        TComponents set;
        MarkLinkVisited("http://seen.ru");
        TStyledEditor view(set.Get("hNone"), "Ссылка http://new.ru и http://seen.ru\nwww.x.ru");
        const auto check = [&](const char* fragment, int style, int colour) {
            const auto [start, end] = view.Find(fragment);
            for (int position = start; position < end; ++position)
                QCOMPARE(view.StyleAt(position), style);
            QCOMPARE(view.Foreground(style), colour);
        };
        check("http://new.ru", TUriLexer::Link, 0x0000FF);
        check("http://seen.ru", TUriLexer::VisitedLink, 0x808080);
        check("www.x.ru", TUriLexer::Link, 0x0000FF);
        QCOMPARE(view.StyleAt(view.Find(" и ").first), int(TUriLexer::Text));
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETUNDERLINE, TUriLexer::Link), 1L);
    }

    void missingStyleShowsTheMessage() {
        TComponents set;
        test::TMessageScript script(mrYes);
        const QString path = set.dir.path() + "/styles/Нет такого.ini";
        QVERIFY(!ApplyColourStyle(path, set.Setting(), set.components));
        QCOMPARE(script.Texts, QStringList{"Стиль \"" + path + "\" не найден"});
        QVERIFY(!QFile::exists(set.Setting() + "Main.ini"));
    }

    // Another lexer resets the editor's own styles; the gutter and the matching bracket keep the
    // settings' colours whichever highlighter is chosen.
    void gutterKeepsItsColoursOnEveryHighlighter_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"HTML Multi", "HTML", "C/C++", "URI", "XML"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void gutterKeepsItsColoursOnEveryHighlighter() {
        QFETCH(QString, name);
        test::TTestProgram program;
        // Numbers 0x800000 (navy) on 0xD0F0E0; brackets on 0x80FF80.
        program.WriteSetting("Main.ini", "[Editor]\r\nGutterGradient=0\r\nGutterBG=13693152\r\n"
                                         "GutterFG=8388608\r\n");
        const QString path = program.MakeFile("a.txt", "<p>\n<?php if (1) { } ?>\n</p>\n");
        TMainFrm& main = program.Start();
        TEditorFrm* document = main.OpenFile(path);
        QsciScintilla* editor = document->Editor();
        const QList<QAction*> entries =
            main.findChild<QToolButton*>("sbHighlighters")->menu()->actions();
        for (QAction* entry : entries)
            if (entry->text() == name)
                entry->trigger();
        QCOMPARE(document->Highlighter()->LanguageName(), name);
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER), 0xD0F0E0L);
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETFORE, Sci::STYLE_LINENUMBER), 0x800000L);
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETBACK, Sci::STYLE_BRACELIGHT), 0x80FF80L);
        QCOMPARE(editor->grab().toImage().pixelColor(4, editor->height() / 2), QColor(0xE0F0D0));
    }

    void styleRoundTripReachesLexersAndFiles() {
        TComponents set;
        const QString style = set.dir.path() + "/styles/Мой.ini";
        QDir().mkpath(set.dir.path() + "/styles");
        THighlighter* sql = set.Get("hSQL");
        const int index = AttributeIndex(sql, "String");
        THighlighterAttribute string = sql->Attribute(index);
        string.Foreground = 0x00AA00;
        string.Style = fsBold | fsItalic;
        sql->SetAttribute(index, string);
        SaveColourStyle(style, set.Setting(), set.components);
        QCOMPARE(ColourStyleItems(set.dir.path() + "/styles"), (QStringList{"Нет стиля", "Мой"}));
        QCOMPARE(ColourStyleFile(set.dir.path() + "/styles", "Мой"), style);

        TComponents other;
        TStyledEditor view(other.Get("hSQL"), "SELECT 'x'");
        QVERIFY(ApplyColourStyle(style, other.Setting(), other.components));
        const int quoted = view.StyleAt(view.Find("'x'").first);
        QCOMPARE(view.Foreground(quoted), 0x00AA00);
        QCOMPARE(view.editor.SendScintilla(Sci::SCI_STYLEGETITALIC, quoted), 1L);
        QVERIFY(!view.Bold(quoted));
        QVERIFY(QFile::exists(other.Setting() + "highlighter/SynMultiSyn.ini"));
        QCOMPARE(ColourStyleItems(set.dir.path() + "/none"), QStringList{});
    }
};

NOLK_TEST_CLASS(THighlightersTest)
#include "highlighters_test.moc"
