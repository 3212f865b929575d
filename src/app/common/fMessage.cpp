// The message box and the routine that shows it.
#include "common/fMessage.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <array>

#include <Qsci/qsciscintilla.h>

#include "common/iMainWindow.h"
#include "common/uAppUtils.h"
#include "common/uDialogResponder.h"
#include "settings/uSkins.h"

namespace nolk {

namespace {
// The main window that SetMessageOwner set. It stays null until then, and boxes then get no main
// window to centre on or caret to follow.
IMainWindow* gOwner = nullptr;

// One icon per kind, empty until LoadMessageIcons or MessageIcon fills it.
std::array<QIcon, 4>& Icons() {
    static std::array<QIcon, 4> icons;
    return icons;
}

// The kind indexes the table with no check, so it must be 0 to 3, in the order of TMessageIcon.
// MessageIcon checks the range before calling.
QIcon BuiltInIcon(int kind) {
    static const QStyle::StandardPixmap pixmaps[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical};
    return QApplication::style()->standardIcon(pixmaps[kind]);
}

const char* const kIconFiles[] = {"ico_Information.cdi", "ico_Exclamation.cdi", "ico_Question.cdi",
                                  "ico_Error.cdi"};

// Each button closes its parent with its own result, which ExecDialog then returns. The parent is
// cast to QDialog, so it must be one. The geometry is only a starting point, because Setup moves
// the buttons.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, int result) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(0, 88, 97, 25);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("modalResult", result);
    QObject::connect(button, &QPushButton::clicked, parent,
                     [parent, result] { static_cast<QDialog*>(parent)->done(result); });
    return button;
}

// Formats break lines with "\n\r" (also "\r\n" or a lone CR); a label would show the CR as a
// stray space at the start of the next line.
QString WithLineBreaks(QString text) {
    // The "\n\r" pairs go first: if the lone-CR pass ran first, "a\n\rb" would become "a\n\nb"
    // with an empty line in it.
    text.replace(QLatin1String("\n\r"), QLatin1String("\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    return text;
}
} // namespace

void LoadMessageIcons(const QString& settingPath) {
    for (int kind = 0; kind < 4; ++kind) {
        Icons()[size_t(kind)] = BuiltInIcon(kind);
        // The settings path is joined to the file name as is, so it has to end with a separator. A
        // missing or undecodable file leaves the built-in icon in place.
        QImageReader reader(settingPath + QLatin1String(kIconFiles[kind]), "ico");
        const QImage image = reader.read();
        if (!image.isNull())
            Icons()[size_t(kind)] = QIcon(QPixmap::fromImage(image));
    }
}

QIcon MessageIcon(int kind) {
    // A kind outside 0 to 3 gives a null icon, and Setup then shows an empty picture.
    if (kind < 0 || kind > 3)
        return {};
    QIcon& icon = Icons()[size_t(kind)];
    // Without LoadMessageIcons, the style's icon is fetched on first use and kept.
    if (icon.isNull())
        icon = BuiltInIcon(kind);
    return icon;
}

TMessageFrm::TMessageFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MessageFrm"));
    setWindowTitle(QStringLiteral("Сообщение"));
    setFixedSize(kBoxWidth, kBoxHeight);
    QFont font(QStringLiteral("Tahoma"));
    setFont(font);
    imgIcon = new QLabel(this);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setGeometry(24, 24, 32, 32);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(72, 8, kMessageWidth, kMessageHeight);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont messageFont(QStringLiteral("Tahoma"));
    messageFont.setPixelSize(12);
    lblMessage->setFont(messageFont);
    btn1 = MakeButton(this, "btn1", QStringLiteral("Да"), mrYes);
    btn2 = MakeButton(this, "btn2", QStringLiteral("Нет"), mrNo);
    btn3 = MakeButton(this, "btn3", QStringLiteral("Отмена"), mrCancel);
    // Each button's result is a TMessageResult value, so the number a caller gets back tells which
    // button was pressed.
    btn4 = MakeButton(this, "btn4", QStringLiteral("Для всех"), mrYesToAll);
    btn1->move(184, kButtonTop);
    btn2->hide();
    btn3->hide();
    btn4->hide();
}

void TMessageFrm::Setup(const QString& text, int icon, int buttons) {
    AText = text;
    lblMessage->setText(WithLineBreaks(text));
    // A text longer than the label's few lines (a reason line, a path) makes the box taller.
    const int extra = std::max(0, lblMessage->heightForWidth(kMessageWidth) - kMessageHeight);
    lblMessage->resize(kMessageWidth, kMessageHeight + extra);
    setFixedSize(kBoxWidth, kBoxHeight + extra);
    fButtonTop = kButtonTop + extra;
    const QIcon picture = MessageIcon(icon);
    imgIcon->setPixmap(picture.isNull() ? QPixmap() : picture.pixmap(32, 32));
    struct Layout {
        int count;
        std::array<int, 4> left;
    };
    // The buttons are 97 px wide and 104 px apart. Entry n−1 shows the first n buttons, so buttons
    // 1 to 4 pick the TMessageButtons layouts in order.
    static const Layout layouts[] = {
        {1, {184}}, {2, {136, 240}}, {3, {80, 184, 288}}, {4, {32, 136, 240, 344}}};
    if (buttons < 1 || buttons > 4)
        return; // anything else keeps "Да" alone in its place
    const Layout& layout = layouts[buttons - 1];
    QPushButton* all[] = {btn1, btn2, btn3, btn4};
    for (int i = 0; i < 4; ++i) {
        all[i]->setVisible(i < layout.count);
        if (i < layout.count)
            all[i]->move(layout.left[size_t(i)], fButtonTop);
    }
    // Only the caption changes: the button still returns mrYes (6).
    if (buttons == mbOK)
        btn1->setText(QStringLiteral("OK"));
    btn1->setDefault(true);
    btn1->setFocus();
}

void TMessageFrm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The buttons stand on a strip of their own.
    QPainter painter(this);
    // The strip begins 8 px above the buttons, 80 in the default layout, and moves down with them
    // when the text grows.
    const int top = fButtonTop - (kButtonTop - kStripTop);
    painter.fillRect(QRect(0, top, width(), height() - top), SkinButtonColor());
}

void SetMessageOwner(IMainWindow* owner) {
    gOwner = owner;
}

IMainWindow* MessageOwner() {
    return gOwner;
}

int ShowMessageFrm(const QString& text, int icon, int buttons, bool nearCaret) {
    QWidget* main = gOwner ? gOwner->Window() : nullptr;
    // The box's parent is the active window of the program, else the main window, else none.
    QWidget* owner = QApplication::activeWindow();
    if (!owner)
        owner = main;
    TMessageFrm box(owner);
    box.Setup(text, icon, buttons);
    // The caret is followed only when that was asked for, a main window is set and it has an
    // active editor.
    QsciScintilla* editor = nearCaret && gOwner ? ActiveEditor(*gOwner) : nullptr;
    if (editor) {
        int line = 0, index = 0;
        editor->getCursorPosition(&line, &index);
        const long position = editor->positionFromLineIndex(line, index);
        // Scintilla gives the caret's point in the editor viewport's coordinates. Mapping it to
        // the screen and adding 20 px in each direction puts the box just below and right of the
        // caret.
        const int x =
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, position));
        const int y =
            int(editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, position));
        const QPoint global = editor->viewport()->mapToGlobal(QPoint(x, y));
        box.move(global + QPoint(20, 20));
    } else if (main) {
        const QRect frame = main->frameGeometry();
        // Otherwise the box is centred on the main window's frame.
        box.move(frame.center() - QPoint(box.width() / 2, box.height() / 2));
    }
    const int result = ExecDialog(box);
    // A rejected box (Escape or closing the window) counts as mrCancel, even when no Cancel button
    // was shown.
    return result == QDialog::Rejected ? int(mrCancel) : result;
}

} // namespace nolk
