#include "export/ORVSliderEventMarks.h"

#include <QEvent>
#include <QPainter>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

ORVSliderEventMarks::ORVSliderEventMarks(QSlider *slider) : QWidget(slider), _slider(slider)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(slider->rect());
    slider->installEventFilter(this);
    hide();
}

void ORVSliderEventMarks::setMarks(const EventMarks &marks)
{
    _marks = marks;
    // A slider not yet shown reports its size only when it is.
    setGeometry(_slider->rect());
    setVisible(!_marks.isEmpty());
    raise();
    update();
}

int ORVSliderEventMarks::xForPosition(double position) const
{
    // Where the style puts the handle's centre for this value: the marks line
    // up with the handle whatever the style's margins.
    QStyleOptionSlider option;
    option.initFrom(_slider);
    option.orientation = _slider->orientation();
    option.minimum = _slider->minimum();
    option.maximum = _slider->maximum();
    option.sliderPosition =
        _slider->minimum() + int(std::lround(position * (_slider->maximum() - _slider->minimum())));
    option.sliderValue = option.sliderPosition;
    option.subControls = QStyle::SC_SliderHandle | QStyle::SC_SliderGroove;
    const QRect handle = _slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                          QStyle::SC_SliderHandle, _slider);
    return handle.center().x();
}

bool ORVSliderEventMarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _slider && event->type() == QEvent::Resize)
        setGeometry(_slider->rect());
    return QWidget::eventFilter(watched, event);
}

void ORVSliderEventMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int mid = height() / 2;
    // Above the groove, clear of the handle's middle, so the handle stays readable.
    const QRect tick(0, mid - 9, 3, 6);
    for (const EventMark &mark : _marks) {
        const QColor colour =
            mark.recorderEvent ? QColor(0xe0, 0x45, 0x4f) : QColor(0xff, 0x9f, 0x1a);
        painter.fillRect(tick.translated(xForPosition(mark.position) - 1, 0), colour);
    }
}

#include "moc_ORVSliderEventMarks.cpp"
