// The page preview: one page of the print engine at a scale, on a white ground.
#pragma once

#include <QWidget>

namespace nolk {

class TPrintEngine;

class TPrintPreview : public QWidget {
    Q_OBJECT
public:
    explicit TPrintPreview(QWidget* parent = nullptr);

    void SetEngine(TPrintEngine* engine);
    int Page() const { return APage; }
    int Scale() const { return AScale; }
    void SetScale(int percent);
    void First() { SetPage(1); }
    void Previous() { SetPage(APage - 1); }
    void Next() { SetPage(APage + 1); }
    void SetPage(int page);
    // After the engine changed: the page count and size are asked afresh, the page repainted.
    void Refresh();

    QSize sizeHint() const override;

signals:
    void PreviewPage(int page);
    void ScaleChange(int scale);
    void MouseDown(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The page's size on screen, and where it stands in the widget.
    QSize PageSize() const;
    QRect PageRect() const;

    TPrintEngine* AEngine = nullptr;
    int APage = 1;
    int APageCount = 1;
    int AScale = 100;
    QSize APaper{1, 1};
    int AResolution = 1;
};

} // namespace nolk
