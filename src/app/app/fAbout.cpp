// The About box: version, home page, contact, author.
#include "app/fAbout.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/uAppUtils.h"
#include "platform/uShell.h"

namespace nolk {

namespace {
// Builds a link with both its target and its text HTML-escaped. Activating the link opens it
// through ShellOpen, because the label's own external-link opening stays off. The interaction
// flags let Tab and Enter reach the link as well as the mouse.
QLabel* Link(QWidget* parent, const char* name, const QString& text, const QString& target) {
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()),
        parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { ShellOpen(link); });
    return label;
}
} // namespace

TAboutFrm::TAboutFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutFrm"));
    // The version comes from the running executable's own FileVersion value.
    const QString version =
        GetFileVersionValue(QCoreApplication::applicationFilePath(), QStringLiteral("FileVersion"));
    setWindowTitle(QStringLiteral("NOLK v.%1 от %2").arg(version, QStringLiteral("24.12.2011")));
    setFixedSize(375, 173);
    auto* layout = new QVBoxLayout(this);
    auto* inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("pnlInner"));
    // A plain child widget does not paint its background. Without this line the white palette set
    // below would never show.
    inner->setAutoFillBackground(true);
    QPalette white = inner->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    inner->setPalette(white);
    auto* grid = new QGridLayout(inner);
    lblHomePage = Link(inner, "lblHomePage", kHomePage, kHomePage);
    // The mailto: prefix makes the shell open the address as mail, while the label shows just the
    // address.
    lblMail = Link(inner, "lblMail", kContactMail, QStringLiteral("mailto:") + kContactMail);
    grid->addWidget(new QLabel(QStringLiteral("Страница проекта:"), inner), 0, 0);
    grid->addWidget(lblHomePage, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("E-Mail для связи:"), inner), 1, 0);
    grid->addWidget(lblMail, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Автор:"), inner), 2, 0);
    grid->addWidget(new QLabel(kAuthor, inner), 2, 1);
    // Stretch 1 gives the white panel all spare height, and the OK button keeps its natural size
    // on the right.
    layout->addWidget(inner, 1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    // done(1) closes the dialog with the Accepted result.
    connect(btnOK, &QPushButton::clicked, this, [this] { done(1); });
    layout->addWidget(btnOK, 0, Qt::AlignRight);
}

} // namespace nolk
