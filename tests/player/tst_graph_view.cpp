#include "player/GraphView.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

const QColor kDark(17, 20, 24);
const QColor kGrey(204, 204, 204);

// The view drawn over the window's dark background.
QImage render(GraphView &view)
{
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kDark);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QList<ORVGSensor> flat(qsizetype count, float x, float y, float z)
{
    return QList<ORVGSensor>(count, ORVGSensor(x, y, z));
}

bool near(const QColor &a, const QColor &b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A 1-point line at a whole-number y straddles two pixel rows; the stronger
// of the two shows its colour.
QColor lineColourAt(const QImage &image, int x, int y)
{
    const QColor above = image.pixelColor(x, y - 1);
    const QColor below = image.pixelColor(x, y);
    auto distance = [](const QColor &c) {
        return std::abs(c.red() - kDark.red()) + std::abs(c.green() - kDark.green()) +
               std::abs(c.blue() - kDark.blue());
    };
    return distance(above) > distance(below) ? above : below;
}

// Which of red, green or blue stands out in a pixel, or 0.
char dominant(const QColor &c)
{
    if (c.red() > 100 && c.red() > 2 * c.green() && c.red() > 2 * c.blue())
        return 'r';
    if (c.green() > 100 && c.green() > 2 * c.red() && c.green() > 2 * c.blue())
        return 'g';
    if (c.blue() > 100 && c.blue() > 2 * c.red() && c.blue() > 2 * c.green())
        return 'b';
    return 0;
}

} // namespace

// The graph at 240 × 96: w = 200, h = 80, the zero line at 48 points from the
// bottom, one g 20 points. Rows below are Qt's, counted from the top: a point
// y from the bottom is row 96 − y.
class TestGraphView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void geometry();
    void gridAxisAndLabels();
    void curvesSpanTheWidthAtTheirValues();
    void cursor_data();
    void cursor();
    void newDataAndNewSizeAreDrawn();
    void eventMarks();
    void ownsItsSamples();
    void clickAndDragPickAPosition_data();
    void clickAndDragPickAPosition();
};

void TestGraphView::geometry()
{
    GraphView view;
    view.resize(240, 96);
    QCOMPARE(view.graphAreaLeftBottom(), QPointF(20, 8));
    QCOMPARE(view.graphAreaSize(), QSizeF(200, 80));
    QCOMPARE(view.graphAreaZeroValuePoint(), QPointF(20, 48));
}

void TestGraphView::gridAxisAndLabels()
{
    GraphView view;
    view.resize(240, 96);
    const QImage image = render(view);

    // Grid lines at 8, 28, 48, 68 and 88 from the bottom, each 1 point high
    // and w wide from x = 20.
    for (int up : {8, 28, 48, 68, 88}) {
        const int row = 96 - up - 1;
        QVERIFY2(near(image.pixelColor(100, row), kGrey), qPrintable(QString::number(up)));
        QVERIFY(near(image.pixelColor(20, row), kGrey));
        QVERIFY(near(image.pixelColor(219, row), kGrey));
        QVERIFY(near(image.pixelColor(220, row), kDark));
        QVERIFY(near(image.pixelColor(100, row - 1), kDark));
        QVERIFY(near(image.pixelColor(100, row + 1), kDark));
    }
    // The axis: x = 20, from 8 to 88 points up.
    QVERIFY(near(image.pixelColor(20, 50), kGrey));
    QVERIFY(near(image.pixelColor(21, 50), kDark));
    QVERIFY(near(image.pixelColor(20, 96 - 89 - 1), kDark));

    // No data: no curve and no cursor inside the area.
    for (int x = 21; x < 220; ++x)
        for (int row : {18, 38, 58, 78})
            QVERIFY(near(image.pixelColor(x, row), kDark));

    // Each label is white, right-aligned 2 points left of the axis, about
    // centred on its grid line.
    for (int up : {8, 28, 48, 68, 88}) {
        const int centre = 96 - up;
        int whiteRight = -1;
        int whiteRows = 0;
        for (int row = std::max(0, centre - 10); row <= std::min(95, centre + 6); ++row) {
            for (int x = 0; x < 20; ++x) {
                const QColor c = image.pixelColor(x, row);
                if (c.red() > 200 && c.green() > 200 && c.blue() > 200) {
                    whiteRight = std::max(whiteRight, x);
                    ++whiteRows;
                }
            }
        }
        QVERIFY2(whiteRows > 0, qPrintable(QString("label at %1").arg(up)));
        QVERIFY2(whiteRight <= 18 && whiteRight >= 14,
                 qPrintable(QString("label at %1 ends at x %2").arg(up).arg(whiteRight)));
    }
}

void TestGraphView::curvesSpanTheWidthAtTheirValues()
{
    GraphView view;
    view.resize(240, 96);
    // Two samples over 2,001 steps: the first fills the first half of the
    // width, the second the rest. ±0.5 g is 10 points off the zero line.
    view.setGraphData({ORVGSensor(0.5f, -0.5f, 1.5f), ORVGSensor(-0.5f, 0.5f, -1.5f)});
    const QImage image = render(view);

    QCOMPARE(dominant(lineColourAt(image, 60, 96 - 58)), 'r'); // x: +0.5 g
    QCOMPARE(dominant(lineColourAt(image, 60, 96 - 38)), 'g'); // y: −0.5 g
    QCOMPARE(dominant(lineColourAt(image, 60, 96 - 78)), 'b'); // z: +1.5 g
    QCOMPARE(dominant(lineColourAt(image, 180, 96 - 38)), 'r');
    QCOMPARE(dominant(lineColourAt(image, 180, 96 - 58)), 'g');
    QCOMPARE(dominant(lineColourAt(image, 180, 96 - 18)), 'b');
    // From x = 21 to 221, never left of it.
    QCOMPARE(dominant(lineColourAt(image, 22, 96 - 58)), 'r');
    QCOMPARE(dominant(lineColourAt(image, 219, 96 - 38)), 'r');
    QVERIFY(near(lineColourAt(image, 19, 96 - 58), kDark));
    QVERIFY(near(lineColourAt(image, 223, 96 - 38), kDark));
    // Values beyond ±2 g are not clipped, nor drawn where they are not.
    QVERIFY(near(lineColourAt(image, 100, 96 - 48), kGrey, 60) ||
            dominant(lineColourAt(image, 100, 96 - 48)) == 0);
}

void TestGraphView::cursor_data()
{
    QTest::addColumn<double>("timePosition");
    QTest::addColumn<int>("left");
    QTest::newRow("start") << 0.0 << 20;
    QTest::newRow("half way: x = 120") << 0.5 << 120;
    QTest::newRow("end") << 1.0 << 220;
}

void TestGraphView::cursor()
{
    QFETCH(double, timePosition);
    QFETCH(int, left);
    GraphView view;
    view.resize(240, 96);
    view.updateTimePosition(timePosition);
    // No samples, no cursor.
    QVERIFY(!near(render(view).pixelColor(left + 1, 96 - 16), Qt::white));

    view.setGraphData(flat(10, 0, 0, 0));
    const QImage image = render(view);
    for (int up : {9, 16, 40, 87}) {
        const int row = 96 - up - 1;
        QVERIFY2(near(image.pixelColor(left, row), Qt::white), qPrintable(QString::number(up)));
        QVERIFY(near(image.pixelColor(left + 1, row), Qt::white));
        QVERIFY(!near(image.pixelColor(left + 2, row), Qt::white));
        QVERIFY(!near(image.pixelColor(left - 1, row), Qt::white));
    }
    // 2 points wide, from 8 to 88 points up.
    QVERIFY(!near(image.pixelColor(left, 96 - 89 - 1), Qt::white));
    QVERIFY(!near(image.pixelColor(left, 96 - 7 - 1), Qt::white));
}

void TestGraphView::eventMarks()
{
    const QColor orange(0xff, 0x9f, 0x1a);
    const QColor red(0xe0, 0x45, 0x4f);
    GraphView view;
    view.resize(240, 96);
    view.setGraphData(flat(10, 0, 0, 0));
    // A flag at the top of the area (88 points up, row 8) over each mark.
    QVERIFY(!near(render(view).pixelColor(70, 9), orange, 30));
    view.setEventMarks({{0.25, false}, {0.75, true}});
    QImage image = render(view);
    QVERIFY(near(image.pixelColor(70, 9), orange, 30));
    QVERIFY(near(image.pixelColor(170, 9), red, 30));
    QVERIFY(!near(image.pixelColor(120, 9), orange, 30));
    // Marks show without samples too: an event recording may carry no telemetry.
    view.setGraphData({});
    image = render(view);
    QVERIFY(near(image.pixelColor(70, 9), orange, 30));
    view.setEventMarks({});
    QVERIFY(!near(render(view).pixelColor(70, 9), orange, 30));
}

void TestGraphView::newDataAndNewSizeAreDrawn()
{
    GraphView view;
    view.resize(240, 96);
    view.setGraphData(flat(100, 0.5f, 0, 0));
    QCOMPARE(dominant(lineColourAt(render(view), 100, 96 - 58)), 'r');

    // The drawing is cached; new samples and a new size must replace it.
    view.setGraphData(flat(100, -0.5f, 0, 0));
    QImage image = render(view);
    QCOMPARE(dominant(lineColourAt(image, 100, 96 - 38)), 'r');
    QCOMPARE(dominant(lineColourAt(image, 100, 96 - 58)), char(0));

    view.resize(600, 130); // w = 560, h = 114: the zero line 65 up, 1 g = 28.5
    image = render(view);
    QCOMPARE(image.size(), QSize(600, 130));
    QVERIFY(near(image.pixelColor(500, 130 - 8 - 1), kGrey));
    QVERIFY(near(image.pixelColor(500, 130 - 122 - 1), kGrey));
    QCOMPARE(dominant(lineColourAt(image, 500, 130 - 51)), 'r'); // 65 − 14.25, rounded
}

void TestGraphView::ownsItsSamples()
{
    GraphView view;
    view.resize(240, 96);
    QList<ORVGSensor> store = flat(100, 0.5f, 0, 0);
    view.setGraphData(store);
    // The store is refilled in place by the next extraction.
    store.fill(ORVGSensor(-0.5f, 0, 0));
    store.append(ORVGSensor());
    QCOMPARE(view.values().size(), 100);
    QCOMPARE(view.values().first().x(), 0.5f);
    QVERIFY(view.values().constData() != store.constData());
    QCOMPARE(dominant(lineColourAt(render(view), 100, 96 - 58)), 'r');
}

void TestGraphView::clickAndDragPickAPosition_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("position");
    QTest::newRow("on the axis") << 20 << 0.0;
    QTest::newRow("half way") << 120 << 0.5;
    QTest::newRow("a quarter") << 70 << 0.25;
    QTest::newRow("left of the area") << 5 << 0.0;
    QTest::newRow("right of the area") << 235 << 1.0;
}

void TestGraphView::clickAndDragPickAPosition()
{
    QFETCH(int, x);
    QFETCH(double, position);
    GraphView view;
    view.resize(240, 96);
    QSignalSpy picked(&view, &GraphView::positionPicked);

    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(x, 50));
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.last().at(0).toDouble(), position);

    // Dragging keeps picking; moving without a button does not.
    QMouseEvent drag(QEvent::MouseMove, QPointF(120, 50), view.mapToGlobal(QPointF(120, 50)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&view, &drag);
    QCOMPARE(picked.size(), 2);
    QCOMPARE(picked.last().at(0).toDouble(), 0.5);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(120, 50));
    QMouseEvent hover(QEvent::MouseMove, QPointF(70, 50), view.mapToGlobal(QPointF(70, 50)),
                      Qt::NoButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(&view, &hover);
    QCOMPARE(picked.size(), 2);
}

QTEST_MAIN(TestGraphView)
#include "tst_graph_view.moc"
