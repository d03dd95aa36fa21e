/*
 * Exercises the two-knob range slider and its axis view through Qt Test. The tests cover value
 * clamping, conversions between value forms, mouse clicks and drags mapped to knob positions,
 * keyboard steps, tab order across the knobs, focus-ring painting, accessible children and axis
 * tick geometry. Before each test, init builds a fresh 212×24 horizontal slider spanning 0 to 100,
 * and cleanup deletes it afterwards. The free helpers turn values into pixel positions using the
 * layout given in the opening comment. Data-driven tests build rows in a _data slot, then fetch
 * them, set the starting values through setValues, act, and compare both values and the signals
 * caught by QSignalSpy.
 */
#include "lib/RangeSlider/SMDoubleSlider.h"
#include "lib/RangeSlider/ZizSliderAxisView.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A slider 212 wide with 12-wide knobs has 200 pixels of travel: over the
// range 0 to 100 a knob's centre sits at x = 6 + 2 × value.
constexpr int kWidth = 212;
constexpr int kHeight = 24;

// Rounds the knob centre to the nearest pixel: value 20 gives 6 + 40 = 46, and 12.25 gives
// lround(30.5) = 31.
int xOf(double value)
{
    return int(std::lround(6 + 2 * value));
}

QPoint at(double value)
{
    // Vertically centred at y = 12, so every click lands on the middle row of the bar.
    return QPoint(xOf(value), kHeight / 2);
}

// Just left of a knob's centre: where a hand takes the low knob.
QPoint leftOf(double value)
{
    // Two pixels left of the centre: for value 20 that is x = 44, inside the low knob's box from
    // 40 to 52.
    return at(value) - QPoint(2, 0);
}

// Raises the high value to the maximum first so the new low value can never be clamped by a
// smaller leftover high value; going straight from (20, 30) to (50, 80) would clamp the low 50
// down to 30.
void setValues(SMDoubleSlider &s, double lo, double hi)
{
    s.setDoubleHiValue(100);
    s.setDoubleLoValue(lo);
    s.setDoubleHiValue(hi);
}

// Collects the first argument of each caught signal as a double, in emission order, so a whole
// sequence of sent values compares against one QList.
QList<double> numbers(const QSignalSpy &spy)
{
    QList<double> out;
    for (const QList<QVariant> &args : spy)
        out.append(args.at(0).toDouble());
    return out;
}

// Reports no button changing but the left button held, as mid-drag; sendEvent delivers it
// synchronously, so the values can be read right after the call.
void moveTo(QWidget *w, QPoint pos)
{
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

// QTest runs each private slot in turn, calling init before and cleanup after every one, and for
// every row of a matching _data slot.
class TestRangeSlider : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void valueRules_data();
    void valueRules();
    void valueForms();
    void clicks_data();
    void clicks();
    void verticalClicks_data();
    void verticalClicks();
    void drags_data();
    void drags();
    void keyboard_data();
    void keyboard();
    void tabWalksKnobsThenNeighbours();
    void focusRingAroundActiveKnob();
    void knobsAreAccessible();
    void axisTicks_data();
    void axisTicks();
    void axisDrawsTicks();

private:
    // Built by init and deleted by cleanup; it has no parent, so nothing else frees it.
    SMDoubleSlider *m_slider = nullptr;
};

void TestRangeSlider::init()
{
    m_slider = new SMDoubleSlider;
    m_slider->resize(kWidth, kHeight);
    m_slider->setMinValue(0);
    m_slider->setMaxValue(100);
    // The keyboard rows expect each arrow key to move a knob by exactly 1, as from 20 to 21.
    m_slider->setAltIncrementValue(1);
    // Guards the helpers' pixel arithmetic: with knobs of any other width, every coordinate from
    // xOf would be off.
    QCOMPARE(m_slider->knobRect(true).width(), 12.0);
}

void TestRangeSlider::cleanup()
{
    delete m_slider;
    m_slider = nullptr;
}

void TestRangeSlider::valueRules_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<double>("argument");
    QTest::addColumn<double>("newLo");
    QTest::addColumn<double>("newHi");

    // The NaN row checks that a value that is not a number leaves both values as they were.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("high below low is raised to it") << 70.0 << 90.0 << "hi" << 50.0 << 70.0 << 70.0;
    QTest::newRow("high above maximum") << 70.0 << 90.0 << "hi" << 150.0 << 70.0 << 100.0;
    QTest::newRow("low below minimum") << 70.0 << 90.0 << "lo" << -5.0 << 0.0 << 90.0;
    QTest::newRow("low above high is lowered to it")
        << 10.0 << 20.0 << "lo" << 30.0 << 20.0 << 20.0;
    QTest::newRow("fractions kept") << 10.0 << 20.0 << "lo" << 12.25 << 12.25 << 20.0;
    QTest::newRow("not a number ignored") << 10.0 << 20.0 << "lo" << nan << 10.0 << 20.0;
    // A minimum of 50, above both 10 and 20, drags both values up to it; below, a high value of 80
    // stays.
    QTest::newRow("minimum raises both") << 10.0 << 20.0 << "min" << 50.0 << 50.0 << 50.0;
    QTest::newRow("minimum raises low only") << 10.0 << 80.0 << "min" << 50.0 << 50.0 << 80.0;
    QTest::newRow("maximum lowers both") << 70.0 << 90.0 << "max" << 60.0 << 60.0 << 60.0;
    QTest::newRow("maximum lowers high only") << 10.0 << 90.0 << "max" << 60.0 << 10.0 << 60.0;
    // Any nonzero argument locks the knobs; locking moves the low value onto the high one, 10 to
    // 60.
    QTest::newRow("locking puts low on high") << 10.0 << 60.0 << "lock" << 1.0 << 60.0 << 60.0;
    QTest::newRow("unlocking moves nothing") << 10.0 << 60.0 << "lock" << 0.0 << 10.0 << 60.0;
}

void TestRangeSlider::valueRules()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QString, operation);
    QFETCH(double, argument);
    QFETCH(double, newLo);
    QFETCH(double, newHi);

    // Values are set before the spies attach, so the setup itself is never counted.
    setValues(*m_slider, lo, hi);
    QSignalSpy loSpy(m_slider, &SMDoubleSlider::objectLoValueChanged);
    QSignalSpy hiSpy(m_slider, &SMDoubleSlider::objectHiValueChanged);
    // Anything other than hi, lo, min or max falls through to locking, with a nonzero argument
    // meaning locked.
    if (operation == "hi")
        m_slider->setDoubleHiValue(argument);
    else if (operation == "lo")
        m_slider->setDoubleLoValue(argument);
    else if (operation == "min")
        m_slider->setMinValue(argument);
    else if (operation == "max")
        m_slider->setMaxValue(argument);
    else
        m_slider->setLockedSliders(argument != 0);
    QCOMPARE(m_slider->doubleLoValue(), newLo);
    QCOMPARE(m_slider->doubleHiValue(), newHi);
    // Values set from code are not echoed to the bindings.
    QCOMPARE(loSpy.count(), 0);
    QCOMPARE(hiSpy.count(), 0);
}

// Every form converts to and from the same double values and obeys the same rules.
void TestRangeSlider::valueForms()
{
    SMDoubleSlider &s = *m_slider;
    // The qint64 and int setters feed the same stored double as the other forms.
    s.setIntegerHiValue(90);
    s.setIntLoValue(70);
    QCOMPARE(s.integerHiValue(), qint64(90));
    QCOMPARE(s.intLoValue(), 70);
    s.setIntHiValue(50); // below the low value
    QCOMPARE(s.intHiValue(), 70);

    s.setFloatHiValue(80.75f);
    QCOMPARE(s.floatHiValue(), 80.75f);
    QCOMPARE(s.intHiValue(), 80); // truncated
    QCOMPARE(s.doubleHiValue(), 80.75);

    // The string form trims blanks, and reading it back gives 12.5 with no padding.
    s.setStringLoValue(" 12.5 ");
    QCOMPARE(s.doubleLoValue(), 12.5);
    QCOMPARE(s.stringLoValue(), QString("12.5"));
    // An unparsable string leaves the low value at 12.5.
    s.setStringLoValue("twelve");
    QCOMPARE(s.doubleLoValue(), 12.5);

    // A variant holding the string "95" is converted, and is read back as a double variant.
    s.setObjectHiValue(QVariant(QString("95")));
    QCOMPARE(s.objectHiValue(), QVariant(95.0));
    // An invalid variant is ignored and the high value stays 95.
    s.setObjectHiValue(QVariant());
    QCOMPARE(s.doubleHiValue(), 95.0);

    // The bindable values as properties.
    QVERIFY(s.setProperty("objectLoValue", 30));
    QCOMPARE(s.property("objectLoValue").toDouble(), 30.0);
    // −8 lies below both the minimum and the low value, so the high value is raised to the low
    // one, 30.
    QVERIFY(s.setProperty("objectHiValue", -8));
    QCOMPARE(s.property("objectHiValue").toDouble(), 30.0);
}

void TestRangeSlider::clicks_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<bool>("takesLow");
    QTest::addColumn<double>("newLo");
    QTest::addColumn<double>("newHi");

    // x = 26 lies left of the low knob (40 to 52), so the low knob jumps to 10.
    QTest::newRow("left of the low knob") << 20.0 << 80.0 << at(10) << true << 10.0 << 80.0;
    // x = 43 is inside the low knob left of its centre: the low knob is taken and stays at 20.
    QTest::newRow("low knob, left half")
        << 20.0 << 80.0 << at(20) - QPoint(3, 0) << true << 20.0 << 80.0;
    // Right of the low knob's centre the high knob comes to the click.
    QTest::newRow("low knob, right half")
        << 20.0 << 80.0 << at(20) + QPoint(3, 0) << false << 20.0 << 21.5;
    QTest::newRow("between the knobs") << 20.0 << 80.0 << at(50) << false << 20.0 << 50.0;
    QTest::newRow("right of the high knob") << 20.0 << 80.0 << at(95) << false << 20.0 << 95.0;
    // With both knobs at the minimum the high one is taken even left of the centre, and nothing
    // moves.
    QTest::newRow("both at the minimum, left")
        << 0.0 << 0.0 << at(0) - QPoint(4, 0) << false << 0.0 << 0.0;
    QTest::newRow("both at the minimum, far right") << 0.0 << 0.0 << at(60) << false << 0.0 << 60.0;
    // Knobs that coincide in the middle split at their centre: left of it takes the low knob.
    QTest::newRow("both in the middle, left half")
        << 50.0 << 50.0 << at(50) - QPoint(3, 0) << true << 50.0 << 50.0;
    // At the maximum the right half takes the high knob, which cannot move further.
    QTest::newRow("both at the maximum, right half")
        << 100.0 << 100.0 << at(100) + QPoint(3, 0) << false << 100.0 << 100.0;
}

void TestRangeSlider::clicks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(QPoint, click);
    QFETCH(bool, takesLow);
    QFETCH(double, newLo);
    QFETCH(double, newHi);

    setValues(*m_slider, lo, hi);
    // Starts with the opposite knob tracked, so the check proves the click chose the knob rather
    // than keeping the old choice.
    m_slider->setTrackingLoKnob(!takesLow);
    QTest::mouseClick(m_slider, Qt::LeftButton, Qt::NoModifier, click);
    QCOMPARE(m_slider->trackingLoKnob(), takesLow);
    QCOMPARE(m_slider->doubleLoValue(), newLo);
    QCOMPARE(m_slider->doubleHiValue(), newHi);
}

// Upright, the knobs' 18 pixels run along the bar: 218 high leaves 200 of
// travel, the low end at the bottom, a knob's top edge at y = 200 − 2 × value.
void TestRangeSlider::verticalClicks_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("takesLow");
    QTest::addColumn<double>("newLo");
    QTest::addColumn<double>("newHi");

    // With the low value at 20 the knob's top is at y = 160, so y = 161 falls inside it: taken,
    // unmoved.
    QTest::newRow("just below the low knob's top edge")
        << 20.0 << 80.0 << 161 << true << 20.0 << 80.0;
    // A click places the knob's top 9 pixels above it: y = 205 gives a top of 196, so the value is
    // (200 − 196) / 2 = 2.
    QTest::newRow("below the low knob") << 20.0 << 80.0 << 205 << true << 2.0 << 80.0;
    // y = 150 gives a top of 141, so the high knob moves to (200 − 141) / 2 = 29.5.
    QTest::newRow("just above the low knob") << 20.0 << 80.0 << 150 << false << 20.0 << 29.5;
    // Knobs together at the minimum give the click to the high knob, which stays at 0.
    QTest::newRow("both at the minimum") << 0.0 << 0.0 << 215 << false << 0.0 << 0.0;
}

void TestRangeSlider::verticalClicks()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, y);
    QFETCH(bool, takesLow);
    QFETCH(double, newLo);
    QFETCH(double, newHi);

    // A separate upright slider on the stack, 24 wide and 218 tall, independent of the fixture.
    SMDoubleSlider slider(Qt::Vertical);
    slider.resize(24, 218);
    setValues(slider, lo, hi);
    // Confirms the top-edge formula the rows depend on before any click is made.
    QCOMPARE(slider.knobRect(true).top(), 200 - 2 * lo);
    QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(12, y));
    QCOMPARE(slider.trackingLoKnob(), takesLow);
    QCOMPARE(slider.doubleLoValue(), newLo);
    QCOMPARE(slider.doubleHiValue(), newHi);
}

void TestRangeSlider::drags_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("continuous");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<double>("newLo");
    QTest::addColumn<double>("newHi");
    QTest::addColumn<QList<double>>("loSent");
    QTest::addColumn<QList<double>>("hiSent");

    // The low signal sends 20 on press, 40 and then a clamped 60 on the two moves, and 60 again on
    // release.
    QTest::newRow("low knob stops at the high one")
        << 20.0 << 60.0 << false << true << leftOf(20) << QList<QPoint>{leftOf(40), leftOf(90)}
        << 60.0 << 60.0 << QList<double>{20, 40, 60, 60} << QList<double>{};
    QTest::newRow("high knob stops at the low one")
        << 50.0 << 80.0 << false << true << at(80) << QList<QPoint>{at(70), at(10)} << 50.0 << 50.0
        << QList<double>{} << QList<double>{80, 70, 50, 50};
    // The high knob takes a drag from knobs both at the minimum, so only high values are sent.
    QTest::newRow("knobs at the minimum part to the right")
        << 0.0 << 0.0 << false << true << at(0) << QList<QPoint>{at(15), at(40)} << 0.0 << 40.0
        << QList<double>{} << QList<double>{0, 15, 40, 40};
    // A point far past the left edge clamps the low value to the minimum, 0.
    QTest::newRow("low knob to the left edge and beyond")
        << 20.0 << 60.0 << false << true << leftOf(20) << QList<QPoint>{QPoint(-50, 5)} << 0.0
        << 60.0 << QList<double>{20, 0, 0} << QList<double>{};
    // With locked knobs only the high signal fires, and both values follow the drag to 30.
    QTest::newRow("locked knobs move as one")
        << 60.0 << 60.0 << true << true << at(60) << QList<QPoint>{at(30)} << 30.0 << 30.0
        << QList<double>{} << QList<double>{60, 30, 30};
    // Not continuous: the moves send nothing and the release sends the final 35 once.
    QTest::newRow("not continuous: the final value only")
        << 20.0 << 60.0 << false << false << leftOf(20) << QList<QPoint>{leftOf(30), leftOf(35)}
        << 35.0 << 60.0 << QList<double>{35} << QList<double>{};
}

void TestRangeSlider::drags()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(bool, locked);
    QFETCH(bool, continuous);
    QFETCH(QPoint, from);
    QFETCH(QList<QPoint>, moves);
    QFETCH(double, newLo);
    QFETCH(double, newHi);
    QFETCH(QList<double>, loSent);
    QFETCH(QList<double>, hiSent);

    setValues(*m_slider, lo, hi);
    m_slider->setLockedSliders(locked);
    m_slider->setContinuous(continuous);
    QSignalSpy loSpy(m_slider, &SMDoubleSlider::objectLoValueChanged);
    QSignalSpy hiSpy(m_slider, &SMDoubleSlider::objectHiValueChanged);
    // The press chooses the knob, and in continuous mode it already sends the current value.
    QTest::mousePress(m_slider, Qt::LeftButton, Qt::NoModifier, from);
    for (const QPoint &p : moves) {
        moveTo(m_slider, p);
        // Mid-drag the values read as they stand, with the invariant kept.
        QVERIFY(m_slider->doubleLoValue() <= m_slider->doubleHiValue());
    }
    // Released at the last move's position, so the release adds no further movement.
    QTest::mouseRelease(m_slider, Qt::LeftButton, Qt::NoModifier, moves.last());
    QCOMPARE(m_slider->doubleLoValue(), newLo);
    QCOMPARE(m_slider->doubleHiValue(), newHi);
    QCOMPARE(numbers(loSpy), loSent);
    QCOMPARE(numbers(hiSpy), hiSent);
    // Whatever swap of the tracked knob the drag set in the cell's flags is cleared again by the
    // release.
    QVERIFY(!m_slider->cell().flags().mouseTrackingSwapped);
}

void TestRangeSlider::keyboard_data()
{
    QTest::addColumn<bool>("lowActive");
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("newLo");
    QTest::addColumn<double>("newHi");

    QTest::newRow("low right") << true << int(Qt::Key_Right) << 21.0 << 60.0;
    QTest::newRow("low left") << true << int(Qt::Key_Left) << 19.0 << 60.0;
    // Up steps like Right, and on the next rows Down steps like Left.
    QTest::newRow("low up") << true << int(Qt::Key_Up) << 21.0 << 60.0;
    QTest::newRow("high right") << false << int(Qt::Key_Right) << 20.0 << 61.0;
    QTest::newRow("high down") << false << int(Qt::Key_Down) << 20.0 << 59.0;
}

void TestRangeSlider::keyboard()
{
    QFETCH(bool, lowActive);
    QFETCH(int, key);
    QFETCH(double, newLo);
    QFETCH(double, newHi);

    setValues(*m_slider, 20, 60);
    m_slider->setTrackingLoKnob(lowActive);
    QSignalSpy loSpy(m_slider, &SMDoubleSlider::objectLoValueChanged);
    QSignalSpy hiSpy(m_slider, &SMDoubleSlider::objectHiValueChanged);
    QTest::keyClick(m_slider, Qt::Key(key));
    QCOMPARE(m_slider->doubleLoValue(), newLo);
    QCOMPARE(m_slider->doubleHiValue(), newHi);
    // The active knob sends exactly one signal carrying its new value, and the other knob sends
    // none.
    QCOMPARE(numbers(lowActive ? loSpy : hiSpy), QList<double>{lowActive ? newLo : newHi});
    QCOMPARE((lowActive ? hiSpy : loSpy).count(), 0);

    // At a neighbour the knob stays put.
    setValues(*m_slider, 40, 40);
    // Each key pushes the active knob toward the other one at 40, and the test expects no
    // movement.
    QTest::keyClick(m_slider, lowActive ? Qt::Key_Right : Qt::Key_Left);
    QCOMPARE(m_slider->doubleLoValue(), 40.0);
    QCOMPARE(m_slider->doubleHiValue(), 40.0);
}

void TestRangeSlider::tabWalksKnobsThenNeighbours()
{
    // The window owns the line edits, slider and layout through parenting, so they go with it.
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *slider = new SMDoubleSlider(Qt::Horizontal, &window);
    auto *after = new QLineEdit(&window);
    auto *layout = new QHBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(slider);
    layout->addWidget(after);
    window.show();
    // Focus and key events need an active window, so the test waits until it is.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();

    // Keys go to whichever widget holds focus now; Backtab is sent with Shift as a real keyboard
    // would.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    };
    // Tab into the slider lands on the low knob, a second Tab moves to the high knob, and a third
    // leaves.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), slider);
    QVERIFY(slider->trackingLoKnob());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), slider);
    QVERIFY(!slider->trackingLoKnob());
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), after);

    // Backtab walks the same stops in reverse: high knob, low knob, then the earlier line edit.
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), slider);
    QVERIFY(!slider->trackingLoKnob());
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), slider);
    QVERIFY(slider->trackingLoKnob());
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), before);
}

// The ring is drawn around the active knob only: what focus changes in the
// picture lies around that knob and nowhere near the other.
void TestRangeSlider::focusRingAroundActiveKnob()
{
    QWidget window;
    auto *slider = new SMDoubleSlider(Qt::Horizontal, &window);
    // Offset by 10 inside the window; grab() still returns the slider's own pixels from its
    // origin.
    slider->setGeometry(10, 10, kWidth, kHeight);
    slider->setDoubleHiValue(80);
    slider->setDoubleLoValue(20);
    auto *other = new QLineEdit(&window);
    other->setGeometry(10, kHeight + 20, 100, 20);
    window.resize(kWidth + 20, kHeight + 50);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus starts on the line edit, so the first grab shows the slider without any ring.
    other->setFocus();

    // Returns the bounding box of every pixel that differs between the two images, or an empty
    // rect when they match.
    const auto changedArea = [](const QImage &a, const QImage &b) {
        QRect area;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    area |= QRect(x, y, 1, 1);
        return area;
    };
    // The reference picture without focus, compared against one grab for each active knob.
    const QImage plain = slider->grab().toImage();
    for (const bool low : {true, false}) {
        slider->setFocus(Qt::OtherFocusReason);
        slider->setTrackingLoKnob(low);
        const QRect changed = changedArea(plain, slider->grab().toImage());
        QVERIFY2(!changed.isEmpty(), "the focus ring is drawn");
        // The active knob's box is grown by 4 pixels on each side to allow for the ring around it.
        const QRect active = slider->knobRect(low).toAlignedRect().adjusted(-4, -4, 4, 4);
        const QRect other = slider->knobRect(!low).toAlignedRect();
        QVERIFY2(active.contains(changed), low ? "low" : "high");
        QVERIFY(!changed.intersects(other));
    }
    // With the ring style removed, the focused picture must match the plain one, even though the
    // slider still has focus.
    slider->cell().setRemoveFocusRingStyle(true);
    QCOMPARE(changedArea(plain, slider->grab().toImage()), QRect());
}

void TestRangeSlider::knobsAreAccessible()
{
    setValues(*m_slider, 20, 60);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_slider);
    QVERIFY(iface);
    // Child 0 is the low knob and child 1 the high knob.
    QCOMPARE(iface->childCount(), 2);
    QAccessibleInterface *low = iface->child(0);
    QAccessibleInterface *high = iface->child(1);
    QVERIFY(low && high);
    QCOMPARE(low->parent(), iface);
    QCOMPARE(iface->indexOfChild(high), 1);
    QVERIFY(low->text(QAccessible::Name) != high->text(QAccessible::Name));
    QCOMPARE(low->text(QAccessible::Value), QString("20"));
    QCOMPARE(high->valueInterface()->currentValue().toDouble(), 60.0);
    QCOMPARE(high->valueInterface()->maximumValue().toDouble(), 100.0);

    // Each knob reads its own value as it changes; the high one clamped to the low.
    m_slider->setDoubleLoValue(30);
    // 10 is below the low value 30, so the high knob is raised to 30.
    m_slider->setDoubleHiValue(10);
    QCOMPARE(low->text(QAccessible::Value), QString("30"));
    QCOMPARE(high->valueInterface()->currentValue().toDouble(), 30.0);
    // The accessible rect has the knob's size; only the size is compared.
    QCOMPARE(QRectF(high->rect()).size(), m_slider->knobRect(false).size());

    // Setting a knob through assistive technology is a user's change.
    QSignalSpy hiSpy(m_slider, &SMDoubleSlider::objectHiValueChanged);
    // Unlike setting from code, this sends the new value through the high signal.
    high->valueInterface()->setCurrentValue(75);
    QCOMPARE(m_slider->doubleHiValue(), 75.0);
    QCOMPARE(numbers(hiSpy), QList<double>{75});
}

void TestRangeSlider::axisTicks_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("k");
    QTest::addColumn<QRectF>("tick");

    // Tick k is at x = 8 + k × (width + 32) / 22: for width 100 the spacing is 132 / 22 = 6, so
    // tick 1 is at 14.
    QTest::newRow("first, tall") << qreal(100) << 0 << QRectF(8, 3, 1, 8);
    QTest::newRow("second, short") << qreal(100) << 1 << QRectF(14, 5, 1, 5);
    // Ticks 0, 10 and 20 are tall (y 3, height 8); ticks 1 and 21 are short (y 5, height 5).
    QTest::newRow("tenth, tall") << qreal(100) << 10 << QRectF(68, 3, 1, 8);
    QTest::newRow("twentieth, tall") << qreal(100) << 20 << QRectF(128, 3, 1, 8);
    QTest::newRow("last, short") << qreal(100) << 21 << QRectF(134, 5, 1, 5);
    // For width 300 the spacing 332 / 22 is not whole, so tick 3 sits at a fractional x near
    // 53.27.
    QTest::newRow("fractional spacing") << qreal(300) << 3 << QRectF(8 + 3 * 332.0 / 22, 5, 1, 5);
}

void TestRangeSlider::axisTicks()
{
    QFETCH(qreal, width);
    QFETCH(int, k);
    QFETCH(QRectF, tick);
    const QList<QRectF> ticks = ZizSliderAxisView::tickRects(width);
    // 22 ticks for both widths tested.
    QCOMPARE(ticks.size(), 22);
    QCOMPARE(ticks[k], tick);
}

void TestRangeSlider::axisDrawsTicks()
{
    ZizSliderAxisView axis;
    axis.resize(188, 14); // spacing (188 + 32) / 22 = 10: ticks on whole pixels
    axis.setBackgroundColor(Qt::red);
    QPalette palette = axis.palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    axis.setPalette(palette);
    // Filled white first: the pixels between ticks are expected white, not the red background set
    // above.
    QImage image(axis.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    axis.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QRgb blue = QColor(Qt::blue).rgb();
    // Tick 0 is tall: blue from y 3 through y 10, and white at y 11.
    QCOMPARE(image.pixel(8, 3), blue); // tall tick 0
    QCOMPARE(image.pixel(8, 10), blue);
    QCOMPARE(image.pixel(8, 11), QColor(Qt::white).rgb());
    QCOMPARE(image.pixel(18, 4), QColor(Qt::white).rgb()); // short tick 1 starts at y 5
    QCOMPARE(image.pixel(18, 5), blue);
    QCOMPARE(image.pixel(108, 3), blue); // tall tick 10
    // x = 13 falls between tick 0 at 8 and tick 1 at 18.
    QCOMPARE(image.pixel(13, 7), QColor(Qt::white).rgb());
}

// QTEST_MAIN supplies a QApplication, which the widget tests need.
QTEST_MAIN(TestRangeSlider)
#include "tst_range_slider.moc"
