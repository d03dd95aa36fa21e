#pragma once

#include "lib/RangeSlider/SMDoubleSliderCell.h"

#include <QString>
#include <QVariant>
#include <QWidget>

class SMDoubleSliderKnob;

// A slider with a low and a high knob over one range (the aux page splits the
// card between always, motion and event recordings with it). The cell holds
// the values and does the drawing and tracking; this widget adds the value
// forms, the two bindable values, mouse, keyboard, focus and accessibility.
//
// Bindings: "objectLoValue" and "objectHiValue" report what the user does. A
// drag sends the dragged value on every move when continuous and the final
// value on release in any case; an arrow key sends the moved knob's value.
// Values set from code are not echoed back, so a bound model that sets the
// slider never hears its own change again. Setting a bound value sets the
// slider's value and redraws it.
class SMDoubleSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QVariant objectLoValue READ objectLoValue WRITE setObjectLoValue NOTIFY
                   objectLoValueChanged)
    Q_PROPERTY(QVariant objectHiValue READ objectHiValue WRITE setObjectHiValue NOTIFY
                   objectHiValueChanged)

public:
    explicit SMDoubleSlider(Qt::Orientation orientation = Qt::Horizontal,
                            QWidget *parent = nullptr);
    ~SMDoubleSlider() override;

    SMDoubleSliderCell &cell() { return m_cell; }
    const SMDoubleSliderCell &cell() const { return m_cell; }

    Qt::Orientation orientation() const;
    double minValue() const { return m_cell.minValue(); }
    double maxValue() const { return m_cell.maxValue(); }
    void setMinValue(double value);
    void setMaxValue(double value);
    // The step of the arrow keys.
    double altIncrementValue() const { return m_cell.altIncrementValue(); }
    void setAltIncrementValue(double value) { m_cell.setAltIncrementValue(value); }
    bool isContinuous() const { return m_continuous; }
    void setContinuous(bool continuous) { m_continuous = continuous; }

    double doubleLoValue() const { return m_cell.doubleLoValue(); }
    double doubleHiValue() const { return m_cell.doubleHiValue(); }
    void setDoubleLoValue(double value);
    void setDoubleHiValue(double value);
    float floatLoValue() const { return float(doubleLoValue()); }
    float floatHiValue() const { return float(doubleHiValue()); }
    void setFloatLoValue(float value) { setDoubleLoValue(value); }
    void setFloatHiValue(float value) { setDoubleHiValue(value); }
    // Whole numbers truncate towards zero, kept within the type.
    int intLoValue() const;
    int intHiValue() const;
    void setIntLoValue(int value) { setDoubleLoValue(value); }
    void setIntHiValue(int value) { setDoubleHiValue(value); }
    qint64 integerLoValue() const;
    qint64 integerHiValue() const;
    void setIntegerLoValue(qint64 value) { setDoubleLoValue(double(value)); }
    void setIntegerHiValue(qint64 value) { setDoubleHiValue(double(value)); }
    // Text that is not a number leaves the value as it was.
    QString stringLoValue() const { return QString::number(doubleLoValue()); }
    QString stringHiValue() const { return QString::number(doubleHiValue()); }
    void setStringLoValue(const QString &value);
    void setStringHiValue(const QString &value);
    // A double; an object that is not a number leaves the value as it was.
    QVariant objectLoValue() const { return doubleLoValue(); }
    QVariant objectHiValue() const { return doubleHiValue(); }
    void setObjectLoValue(const QVariant &value);
    void setObjectHiValue(const QVariant &value);

    // The knob that the keyboard and the next drag act on.
    bool trackingLoKnob() const { return m_cell.trackingLoKnob(); }
    void setTrackingLoKnob(bool low);
    bool lockedSliders() const { return m_cell.lockedSliders(); }
    void setLockedSliders(bool locked);

    // Moves a knob as the user does (keyboard, assistive technology): the
    // value is set within the rules and sent to the knob's binding.
    void moveKnob(bool low, double value);

    // The knob's rectangle in widget coordinates.
    QRectF knobRect(bool low) const;
    // The accessible stand-in of a knob.
    QObject *knobObject(bool low) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void objectLoValueChanged(const QVariant &value);
    void objectHiValueChanged(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void loadImages();
    void valuesChanged(double oldLo, double oldHi);
    void sendBinding(bool low);
    double keyStep() const;

    SMDoubleSliderCell m_cell;
    bool m_continuous = true;
    SMDoubleSliderKnob *m_loKnob = nullptr;
    SMDoubleSliderKnob *m_hiKnob = nullptr;
};
