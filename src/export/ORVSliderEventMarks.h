#pragma once

#include "export/EventMark.h"

#include <QWidget>

class QSlider;

// Event marks drawn over a position slider: a short orange tick above the
// groove for each G peak, a red one for the recorder's own event. It lies on
// the slider as a child that lets every mouse event through and follows the
// slider's size, so the slider itself stays a plain QSlider.
class ORVSliderEventMarks : public QWidget
{
    Q_OBJECT
public:
    explicit ORVSliderEventMarks(QSlider *slider);

    void setMarks(const EventMarks &marks);
    const EventMarks &marks() const { return _marks; }
    // Where the mark of a position is drawn, in the slider's coordinates.
    int xForPosition(double position) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSlider *_slider;
    EventMarks _marks;
};
