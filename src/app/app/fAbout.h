// The About box.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace nolk {

// Inline constants can be used by every file that includes this header without clashing
// definitions. The home page is both the link's text and its target.
inline const QString kHomePage = QStringLiteral("https://nolk.example.org/");
inline const QString kContactMail = QStringLiteral("nolk@example.org");
inline const QString kAuthor = QStringLiteral("Команда NOLK");

class TAboutFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutFrm(QWidget* parent = nullptr);

    QLabel* lblHomePage;
    QLabel* lblMail;
    QPushButton* btnOK;
};

} // namespace nolk
