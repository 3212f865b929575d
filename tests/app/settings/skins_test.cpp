// Skins: every shipped skin and the built-in one keep the main window readable in every state.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <Qsci/qsciscintilla.h>

#include "documents/fEditor.h"
#include "documents/uRuler.h"
#include "uTestMain.h"
#include "uTestProgram.h"

using namespace nolk;

namespace {

double Luminance(QRgb colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) +
           0.0722 * channel(qBlue(colour));
}

// The contrast ratio of two colours: 1 (none) to 21 (black on white).
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A widget as it shows in its window, over the backgrounds of the widgets behind it.
QImage Shot(QWidget& widget) {
    QWidget* window = widget.window();
    return window->grab(QRect(widget.mapTo(window, QPoint(0, 0)), widget.size())).toImage();
}

// How well a button's caption stands out: it is drawn with and without its caption, and each
// pixel the caption changed is compared with the pixel behind it.
double CaptionContrast(QToolButton& button) {
    const QImage shown = Shot(button);
    const QString caption = button.text();
    button.setText(QString());
    const QImage blank = Shot(button);
    button.setText(caption);
    double best = 1;
    for (int y = 0; y < shown.height() && y < blank.height(); ++y)
        for (int x = 0; x < shown.width() && x < blank.width(); ++x)
            if (shown.pixel(x, y) != blank.pixel(x, y))
                best = std::max(best, Contrast(shown.pixel(x, y), blank.pixel(x, y)));
    return best;
}

QRgb MostFrequent(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(most))
            most = it.key();
    return most;
}

// How much a picture stands out from its background: the luminance difference summed.
double Prominence(const QImage& image) {
    const double back = Luminance(MostFrequent(image));
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += std::abs(Luminance(image.pixel(x, y)) - back);
    return sum;
}

double MostContrast(const QImage& image) {
    const QRgb back = MostFrequent(image);
    double best = 1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            best = std::max(best, Contrast(image.pixel(x, y), back));
    return best;
}

} // namespace

class TSkinTest : public QObject {
    Q_OBJECT
private slots:
    void everySkinKeepsTheWindowReadable_data() {
        QTest::addColumn<QString>("skin");
        QTest::newRow("built-in") << QStringLiteral("Office 2007 Black");
        for (const QString& file :
             QDir(QStringLiteral(NOLK_SOURCE_DIR "/data/skins")).entryList({"*.skn"}))
            QTest::newRow(qPrintable(file)) << QFileInfo(file).completeBaseName();
    }
    void everySkinKeepsTheWindowReadable() {
        QFETCH(QString, skin);
        test::TTestProgram program;
        QDir().mkpath(program.Folder() + "skins");
        for (const QString& file :
             QDir(QStringLiteral(NOLK_SOURCE_DIR "/data/skins")).entryList({"*.skn"}))
            QFile::copy(QStringLiteral(NOLK_SOURCE_DIR "/data/skins/") + file,
                        program.Folder() + "skins/" + file);
        program.WriteSetting("Main.ini", "[Main]\r\nSkins=" + skin.toUtf8() + "\r\n");
        TMainFrm& main = program.Start();
        main.resize(1400, 600); // the whole toolbar in view
        TEditorFrm* document = main.OpenFile(QString());
        main.actListUpdate();
        QTest::qWait(20);

        // Captions in every state a user puts a button in.
        for (const char* name :
             {"btnPasteLine", "btnFormat", "sbLineBreak", "sbCodePage", "sbFileName"}) {
            auto* button = main.findChild<QToolButton*>(name);
            QVERIFY2(button, name);
            const bool checkable = button->isCheckable();
            const std::pair<const char*, std::function<void(bool)>> states[] = {
                {"normal", [](bool) {}},
                {"hover", [button](bool on) { button->setAttribute(Qt::WA_UnderMouse, on); }},
                {"pressed or open", [button](bool on) { button->setDown(on); }},
                {"checked", [button, checkable](bool on) {
                     button->setCheckable(on || checkable);
                     button->setChecked(on);
                 }}};
            for (const auto& [state, set] : states) {
                set(true);
                const double contrast = CaptionContrast(*button);
                set(false);
                QVERIFY2(contrast >= 3.0,
                         qPrintable(QStringLiteral("%1 %2: %3").arg(name, state).arg(contrast)));
            }
        }

        // A disabled icon stands out less than the same icon enabled.
        auto* undo = main.findChild<QToolButton*>("btnUndo");
        QVERIFY(!undo->isEnabled());
        const double disabled = Prominence(Shot(*undo));
        document->Editor()->insert("x");
        main.actListUpdate();
        QVERIFY(undo->isEnabled());
        const double enabled = Prominence(Shot(*undo));
        QVERIFY2(disabled < enabled * 0.7,
                 qPrintable(QStringLiteral("disabled %1, enabled %2").arg(disabled).arg(enabled)));

        // The ruler's numbers and the chevron of a toolbar too narrow for its items.
        QVERIFY(MostContrast(Shot(*document->Ruler())) >= 3.0);
        main.resize(400, main.height());
        QTest::qWait(50);
        auto* chevron =
            main.findChild<QToolBar*>("tbMain")->findChild<QToolButton*>("qt_toolbar_ext_button");
        QVERIFY(chevron && chevron->isVisible());
        QVERIFY(MostContrast(Shot(*chevron)) >= 3.0);
    }
};

NOLK_TEST_CLASS(TSkinTest)
#include "skins_test.moc"
