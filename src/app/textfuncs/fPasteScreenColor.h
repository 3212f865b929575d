// "Цвет с экрана": a magnifier around the mouse pointer and the codes of the colour under it.
#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace nolk {

class TPasteScreenColorFrm : public QDialog {
    Q_OBJECT
public:
    explicit TPasteScreenColorFrm(QWidget* parent = nullptr);

    QLabel* imgColorPicker;
    QFrame* shpColor;
    QLineEdit* txtRed;
    QLineEdit* txtGreen;
    QLineEdit* txtBlue;
    QLineEdit* txtVisualBasic;
    QLineEdit* txtDelphi;
    QLineEdit* txtCpp;
    QLineEdit* txtHTML;
    QLineEdit* txtVisualFox;
    QPushButton* btnColorPickerPause;
    QTimer* tmrScreen;

    static constexpr int kImageWidth = 151;
    static constexpr int kImageHeight = 81;
    // The magnified view as last painted.
    const QImage& View() const { return AView; }

    // Where the screen's pixels come from: the screen area in global coordinates. Tests put a
    // picture of their own in place of the screen; an empty function restores it.
    using TScreenGrabber = std::function<QImage(const QRect&)>;
    static void SetScreenGrabber(TScreenGrabber grabber);

public slots:
    // Magnifies the screen around the pointer and shows the colour at its centre.
    void tmrScreenTimer();
    // Paused: the timer stands and the values with it.
    void btnColorPickerPauseClick();
    void ShowColor(const QColor& color);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QImage AView;
};

} // namespace nolk
