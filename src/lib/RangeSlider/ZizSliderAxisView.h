#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>

// The scale drawn under the two-knob slider: 22 ticks one point wide, every
// tenth one taller, in the text colour.
class ZizSliderAxisView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickCount = 22;

    explicit ZizSliderAxisView(QWidget *parent = nullptr);

    // Kept for callers that colour the area behind the scale; the scale itself
    // is drawn over a transparent background.
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color) { m_backgroundColor = color; }

    // Tick k at x = 8 + k × (width + 32) / 22; ticks 0, 10 and 20 are 8 high
    // from y = 3, the others 5 high from y = 5. Ticks past the right edge are
    // cut off by the view.
    static QList<QRectF> tickRects(qreal width);

    QSize sizeHint() const override { return QSize(160, 14); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_backgroundColor;
};
