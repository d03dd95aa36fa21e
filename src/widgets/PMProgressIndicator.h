#pragma once

#include <QTimer>
#include <QWidget>

// A thin progress bar drawn by hand. While animated and indeterminate a
// highlight sweeps along it; otherwise it fills up to its value.
class PMProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit PMProgressIndicator(QWidget *parent = nullptr);

    double minValue() const { return _min; }
    double maxValue() const { return _max; }
    double doubleValue() const { return _value; }
    void setDoubleValue(double value);
    bool isIndeterminate() const { return _indeterminate; }
    void setIndeterminate(bool indeterminate);
    bool isAnimating() const { return _animation.isActive(); }
    void startAnimation();
    void stopAnimation();
    QSize sizeHint() const override { return {160, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double _min = 0.0;
    double _max = 100.0;
    double _value = 0.0;
    bool _indeterminate = false;
    int _phase = 0;
    QTimer _animation;
};
