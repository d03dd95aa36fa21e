#pragma once

#include <QImage>
#include <QRectF>

class QPainter;
class QStyle;
class QWidget;

// The value model, geometry, drawing and mouse tracking of the two-knob
// slider; SMDoubleSlider is the widget around it. The high value is the
// slider's ordinary value. While the low knob is dragged the two trade places
// (mouseTrackingSwapped): the ordinary value stands for the low value and the
// high value waits in _sm_saveValue, so one tracking path serves both knobs.
// Invariant: minimum <= low <= high <= maximum.
class SMDoubleSliderCell
{
public:
    struct Flags
    {
        bool lockedSliders = false;
        bool isTrackingLoKnob = false;
        bool mouseTrackingSwapped = false;
        bool removeFocusRingStyle = false;
    };

    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    // A new bound drags the values along: the low and then the high value are
    // raised to a new minimum, and lowered to a new maximum.
    void setMinValue(double value);
    void setMaxValue(double value);

    double doubleLoValue() const;
    double doubleHiValue() const;
    // The high value is raised to the low value, then lowered to the maximum.
    void setDoubleHiValue(double value);
    // The low value is lowered to the high value, then raised to the minimum.
    void setDoubleLoValue(double value);

    double altIncrementValue() const { return m_altIncrementValue; }
    void setAltIncrementValue(double value) { m_altIncrementValue = value; }

    bool trackingLoKnob() const { return _sm_flags.isTrackingLoKnob; }
    void setTrackingLoKnob(bool low) { _sm_flags.isTrackingLoKnob = low; }
    bool lockedSliders() const { return _sm_flags.lockedSliders; }
    // Locking puts the low knob onto the high one.
    void setLockedSliders(bool locked);
    bool removeFocusRingStyle() const { return _sm_flags.removeFocusRingStyle; }
    void setRemoveFocusRingStyle(bool remove) { _sm_flags.removeFocusRingStyle = remove; }
    const Flags &flags() const { return _sm_flags; }

    bool isVertical() const { return m_vertical; }
    void setVertical(bool vertical) { m_vertical = vertical; }

    // Images; the knobs use the two knob images only when both are set.
    void setKnobLeftImage(const QImage &image) { m_knobLeftImage = image; }
    void setKnobRightImage(const QImage &image) { m_knobRightImage = image; }
    void setBarFillImage(const QImage &image) { m_barFillImage = image; }
    const QImage &knobLeftImage() const { return m_knobLeftImage; }
    const QImage &knobRightImage() const { return m_knobRightImage; }
    const QImage &barFillImage() const { return m_barFillImage; }
    const QImage &currentKnobImage() const { return m_currentKnobImage; }

    // Geometry within `bounds` (the widget's rectangle).
    QRectF knobRect(const QRectF &bounds, bool low) const;
    QRectF barRect(const QRectF &bounds) const;
    // The value under a point, clamped to the range.
    double valueAt(const QRectF &bounds, QPointF point) const;
    // Which knob a click at `point` takes: the low knob left of its centre
    // (below its upper edge when vertical), else the high one; two knobs on
    // the same spot at the minimum give the high one, so they can part.
    bool clickTakesLoKnob(const QRectF &bounds, QPointF point) const;

    // Tracking: start picks the knob and parks the high value when it is the
    // low one; continueTracking moves the dragged knob within its neighbour;
    // stopTracking puts the values back in place. Each returns the dragged value.
    double startTracking(const QRectF &bounds, QPointF point);
    double continueTracking(const QRectF &bounds, QPointF point);
    double stopTracking();
    bool isTracking() const { return m_tracking; }

    void draw(QPainter &painter, const QRectF &bounds, const QWidget *widget, bool hasFocus);

    QSizeF knobSize() const;

private:
    double clamp(double value, double low, double high) const;
    void drawKnob(QPainter &painter, const QRectF &rect, bool low, const QWidget *widget);

    double m_minValue = 0;
    double m_maxValue = 100;
    double m_value = 0; // the high value, or the low one while swapped
    double _sm_loValue = 0;
    double _sm_saveValue = 0;
    double m_altIncrementValue = 0;
    Flags _sm_flags;
    bool m_vertical = false;
    bool m_tracking = false;
    QPointF m_grabOffset; // where in the knob the drag took hold
    QImage m_knobLeftImage;
    QImage m_knobRightImage;
    QImage m_currentKnobImage;
    QImage m_barFillImage;
};
