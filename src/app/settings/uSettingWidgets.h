// The small widgets of the settings dialog's pages: colour box, section heading, hint mark,
// clickable icon image.
#pragma once

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QWidget>
#include <cstdint>

class QLineEdit;
class QToolButton;

namespace nolk {

// A stored colour (0x00BBGGRR) as a swatch and its #RRGGBB text; the button opens the
// platform's colour picker.
class TColourEdit : public QWidget {
    Q_OBJECT
public:
    explicit TColourEdit(QWidget* parent = nullptr);

    int32_t ColorRef() const { return AValue; }
    void SetColorRef(int32_t value);
    // The text shown: "#RRGGBB", or empty for no colour.
    QString Text() const;

signals:
    void Changed();

private:
    void Pick();

    int32_t AValue = 0;
    QLineEdit* AText;
    QToolButton* AButton;
};

// 0x00BBGGRR to a colour and back; "no colour" (536870911) reads as an invalid colour.
QColor FromColorRef(int32_t value);
int32_t ToColorRef(const QColor& colour);

// An underlined section heading finished with a one-pixel dotted line along its bottom edge.
class TSectionHeading : public QWidget {
public:
    TSectionHeading(const QString& text, QWidget* parent = nullptr);
    QString Text() const { return AText; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString AText;
};

// A small question mark whose text shows as a tooltip; a boxed mark draws it in a box 210 pixels
// wide and at least 40 high, wrapped with a margin of 5.
class THintMark : public QLabel {
public:
    THintMark(const QString& hint, bool boxed, QWidget* parent = nullptr);
    QString Hint() const { return AHint; }

protected:
    bool event(QEvent* event) override;

private:
    QString AHint;
    bool ABoxed;
    QWidget* ABox = nullptr;
};

// A 32 x 32 picture that reports clicks with its tag.
class TIconImage : public QLabel {
    Q_OBJECT
public:
    TIconImage(int tag, QWidget* parent = nullptr);
    int Tag() const { return ATag; }
    void SetIcon(const QIcon& icon);

signals:
    void Clicked(int tag);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int ATag;
};

} // namespace nolk
