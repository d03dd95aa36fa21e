/*
 * Tests ORVTelemetryDisplay against recordings built in memory. makeStore writes G-sensor and GPS
 * records through avi::TelemetryBuilder into a RIFF buffer, parses it into a shared
 * ORVBlackBoxData and returns it for endExtraction. init gives each test a fresh window holding
 * labels, a line edit, a notice label and a GraphView, hands them to the display and spies on its
 * map scripts; cleanup tears them down. Tests then drive updatePosition, beginExtraction, clear
 * and routePointClicked and check field texts, graph values, cursor and emitted signals.
 */
#include "AviTelemetryWriter.h"
#include "common/ORVLanguage.h"
#include "player/GraphView.h"
#include "player/ORVTelemetryDisplay.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Store = std::shared_ptr<const ORVBlackBoxData>;

// One GPS fix for one second of the recording; the defaults give 37.390945 N, 126.968723 E, km/h,
// 10 satellites and HDOP 0.9, which the tests' expected texts assume.
struct Fix
{
    // Degrees then minutes: 3723.4567 is 37 + 23.4567/60 = 37.390945, shown with four decimals as
    // 37.3909; a fix at 0,0 gets no route point.
    double latitude = 3723.4567; // ddmm.mmmm
    double longitude = 12658.1234;
    char ns = 'N';
    char ew = 'E';
    double speed = 0;
    // Speed unit code: '1' marks mi/h, any other character km/h.
    char km = '9';
    int satellites = 10;
    double hdop = 0.9;
};

// Builds a GGA sentence carrying the fix's position, hemispheres, satellites and HDOP; the
// checksum is a fixed *00.
QByteArray nmea(const Fix &f)
{
    // The parser does not check the checksum.
    return "$GPGGA,070503.000," + QByteArray::number(f.latitude, 'f', 4) + ',' + f.ns + ',' +
           QByteArray::number(f.longitude, 'f', 4) + ',' + f.ew + ",1," +
           QByteArray::number(f.satellites) + ',' + QByteArray::number(f.hdop, 'f', 1) +
           ",35.0,M,20.0,M,,*00\r\n";
}

// A recording of G-sensor samples, 100 ms apart, with one GPS record after
// every tenth sample (fixes[s] for second s). Values in g.
Store makeStore(const QList<ORVGSensor> &samples, const QList<Fix> &fixes)
{
    avi::TelemetryBuilder builder;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        avi::GSensorRecord g;
        // Samples are 100 ms apart from 1000, so sample i is at 1000 + 100i.
        g.timestamp = 1000 + i * 100;
        // Values in g are stored in 1/256 g units, so ramp's i/256 becomes exactly i and 1 g
        // becomes 256.
        g.x = qRound(samples[i].x() * 256);
        g.y = qRound(samples[i].y() * 256);
        g.z = qRound(samples[i].z() * 256);
        builder.addGSensor(g);
        const qsizetype second = i / 10;
        // A GPS record follows samples 9, 19, 29 and so on, only while fixes remain: 20 samples
        // with two fixes give records at 1950 and 2950, each 50 ms after its tenth sample.
        if (i % 10 == 9 && second < fixes.size()) {
            const Fix &f = fixes[second];
            avi::GpsRecord r;
            r.timestamp = 1000 + second * 1000 + 950;
            r.latitude = f.latitude;
            r.longitude = f.longitude;
            r.speed = f.speed;
            r.km = f.km;
            r.text = nmea(f);
            builder.addGps(r);
        }
    }
    // The walk ends with the last G-sensor record the countdown allows; a
    // repeat of the last sample lets it read the last GPS record too.
    if (!fixes.isEmpty() && !samples.isEmpty()) {
        avi::GSensorRecord g;
        // The repeat continues the 100 ms step, so 20 samples with fixes make 21 G-sensor records;
        // this is why tests count 21, 31 and 41 graph values, but 100 when there are no fixes.
        g.timestamp = 1000 + samples.size() * 100;
        g.x = qRound(samples.last().x() * 256);
        g.y = qRound(samples.last().y() * 256);
        g.z = qRound(samples.last().z() * 256);
        builder.addGSensor(g);
    }
    auto store = std::make_shared<ORVBlackBoxData>();
    // All the telemetry sits in one junk chunk of an otherwise empty RIFF, parsed straight from
    // memory.
    const QByteArray bytes = avi::riff({builder.junkChunk()});
    store->ExtractStreamInformationFromBytes(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
    return store;
}

// x rises by one stored unit per sample (sample 39 reads 39/256 ≈ 0.15 g), y is 0 and z is 1 g.
QList<ORVGSensor> ramp(qsizetype count)
{
    QList<ORVGSensor> samples;
    for (qsizetype i = 0; i < count; ++i)
        samples.append(ORVGSensor(float(i) / 256, 0, 1));
    return samples;
}

} // namespace

// Lets Fix be a data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(Fix)

// The presenter with plain labels, a line edit (the main window's kind of
// field) and a graph; the map page is whatever listens to its signals.
class TestTelemetryDisplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void gsensorFieldsAndCursor_data();
    void gsensorFieldsAndCursor();
    void gpsFieldsAndPageCall_data();
    void gpsFieldsAndPageCall();
    void southernRecordingThenNorthern();
    void startOfARecordingResetsTheFields();
    void missingTelemetryIsSaid_data();
    void missingTelemetryIsSaid();
    void clearLeavesNothingShown();
    void nothingIsReadDuringAnExtraction();
    void routeHasOnePointPerGpsRecordAndSeeks();

private:
    // Hands a finished store to the display with endExtraction alone; several tests call it twice
    // in a row to load a second recording.
    void start(const Store &store) { _display->endExtraction(store); }

    // Owns every field widget; the display is given raw pointers to them.
    std::unique_ptr<QWidget> _window;
    QLabel *_x = nullptr, *_y = nullptr, *_z = nullptr;
    QLabel *_speed = nullptr, *_latitude = nullptr, *_longitude = nullptr, *_hdop = nullptr;
    QLineEdit *_satellites = nullptr;
    QLabel *_notice = nullptr;
    GraphView *_graph = nullptr;
    std::unique_ptr<ORVTelemetryDisplay> _display;
    // Records each map script the display sends to the page, with the script as its first
    // argument.
    std::unique_ptr<QSignalSpy> _scripts;
};

void TestTelemetryDisplay::initTestCase()
{
    // English texts make the notice comparisons in missingTelemetryIsSaid exact.
    ORVLanguage::installTranslations(QStringLiteral("en"));
}

void TestTelemetryDisplay::init()
{
    _window = std::make_unique<QWidget>();
    _x = new QLabel(_window.get());
    _y = new QLabel(_window.get());
    _z = new QLabel(_window.get());
    _speed = new QLabel(_window.get());
    _latitude = new QLabel(_window.get());
    _longitude = new QLabel(_window.get());
    _hdop = new QLabel(_window.get());
    _satellites = new QLineEdit(_window.get());
    _notice = new QLabel(_window.get());
    _graph = new GraphView(_window.get());
    // Gives the graph a definite area, which the grab in nothingIsReadDuringAnExtraction draws
    // into.
    _graph->resize(240, 96);
    _display = std::make_unique<ORVTelemetryDisplay>();
    // The satellites field is a line edit, like the main window's, while the others are labels.
    _display->setFields({_x, _y, _z, _speed, _latitude, _longitude, _hdop, _satellites, _notice});
    _display->setGraphView(_graph);
    _scripts =
        std::make_unique<QSignalSpy>(_display.get(), &ORVTelemetryDisplay::mapScriptRequested);
}

void TestTelemetryDisplay::cleanup()
{
    // Reverse order of creation: the spy goes before the display it watches, and the display
    // before the window, so it never outlives the widgets it was handed.
    _scripts.reset();
    _display.reset();
    _window.reset();
}

void TestTelemetryDisplay::gsensorFieldsAndCursor_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<QString>("x");
    QTest::addColumn<QString>("y");
    QTest::addColumn<QString>("z");
    // Sample 50 was overwritten with (0.25, -1.5, 0); nonzero readings carry a sign, zero ones do
    // not.
    QTest::newRow("sample 50 of 100 at 0.5") << 0.5 << "X=+0.25"
                                             << "Y=-1.50"
                                             << "Z=0.00";
    QTest::newRow("sample 99 at 1.0") << 1.0 << "X=+0.39"
                                      << "Y=0.00"
                                      << "Z=+1.00";
    // Sample 0 has x 0 and z 1 g, so only Z carries a sign.
    QTest::newRow("sample 0 at 0.0") << 0.0 << "X=0.00"
                                     << "Y=0.00"
                                     << "Z=+1.00";
}

void TestTelemetryDisplay::gsensorFieldsAndCursor()
{
    QFETCH(double, position);
    QFETCH(QString, x);
    QFETCH(QString, y);
    QFETCH(QString, z);
    QList<ORVGSensor> samples = ramp(100);
    samples[50] = ORVGSensor(0.25f, -1.5f, 0);
    start(makeStore(samples, {}));

    // The cursor follows the player's own position, the texts playInfo's.
    _display->updatePosition(position, 0.42);
    QCOMPARE(_x->text(), x);
    QCOMPARE(_y->text(), y);
    QCOMPARE(_z->text(), z);
    // 0.42 differs from every row's position, so the cursor cannot come from the sample index.
    QCOMPARE(_graph->timePosition(), 0.42);
    // No fixes means no repeated sample: one graph value per record.
    QCOMPARE(_graph->values().size(), 100);
}

void TestTelemetryDisplay::gpsFieldsAndPageCall_data()
{
    QTest::addColumn<Fix>("fix");
    QTest::addColumn<bool>("mile");
    QTest::addColumn<QString>("speed");

    // Speeds in the record's unit (KM '1' mi/h, else km/h), shown in the
    // display's, converted the right way round.
    Fix kmh;
    // The default unit code '9' means km/h, so 100 stays 100.
    kmh.speed = 100.0;
    QTest::newRow("km/h shown as km/h") << kmh << false << "100 Km/h";
    Fix mph = kmh;
    mph.km = '1';
    // 100 mi/h × 1.609 ≈ 160.9, shown as 160: the fraction is dropped.
    QTest::newRow("mi/h 100 shown as km/h") << mph << false << "160 Km/h";
    Fix kmh50 = kmh;
    kmh50.speed = 50.0;
    // 50 km/h ÷ 1.609 ≈ 31.07, shown as 31.
    QTest::newRow("km/h 50 shown as mi/h") << kmh50 << true << "31 Mi/h";
    Fix mph50 = mph;
    mph50.speed = 50.9;
    // Same unit on both sides, and 50.9 shows as 50, so speeds are truncated, not rounded.
    QTest::newRow("mi/h 50.9 shown as mi/h") << mph50 << true << "50 Mi/h";
}

void TestTelemetryDisplay::gpsFieldsAndPageCall()
{
    QFETCH(Fix, fix);
    QFETCH(bool, mile);
    QFETCH(QString, speed);
    _display->setMileDisplay(mile);
    start(makeStore(ramp(20), {fix, fix}));
    // start itself emits a script for position 0; clearing leaves only the one from
    // updatePosition.
    _scripts->clear();

    _display->updatePosition(0.5);
    QCOMPARE(_latitude->text(), QStringLiteral("37.3909"));
    QCOMPARE(_longitude->text(), QStringLiteral("126.9687"));
    QCOMPARE(_speed->text(), speed);
    QCOMPARE(_hdop->text(), QStringLiteral("0.9"));
    QCOMPARE(_satellites->text(), QStringLiteral("10"));
    QCOMPARE(_scripts->size(), 1);
    // The page gets longitude first, then latitude, with six decimals, while the labels show four.
    QCOMPARE(_scripts->first().at(0).toString(),
             QStringLiteral("setLatLag('126.968723','37.390945')"));
}

void TestTelemetryDisplay::southernRecordingThenNorthern()
{
    Fix south;
    south.ns = 'S';
    // S and W make both coordinates negative.
    south.ew = 'W';
    start(makeStore(ramp(20), {south, south}));
    _display->updatePosition(0.5);
    QCOMPARE(_latitude->text(), QStringLiteral("-37.3909"));
    QCOMPARE(_longitude->text(), QStringLiteral("-126.9687"));
    QCOMPARE(_scripts->last().at(0).toString(),
             QStringLiteral("setLatLag('-126.968723','-37.390945')"));

    // The next recording is in the north: no hemisphere is carried over.
    _display->beginExtraction();
    start(makeStore(ramp(20), {Fix(), Fix()}));
    _display->updatePosition(0.5);
    QCOMPARE(_latitude->text(), QStringLiteral("37.3909"));
    QCOMPARE(_longitude->text(), QStringLiteral("126.9687"));
    QCOMPARE(_scripts->last().at(0).toString(),
             QStringLiteral("setLatLag('126.968723','37.390945')"));
}

void TestTelemetryDisplay::startOfARecordingResetsTheFields()
{
    start(makeStore(ramp(20), {Fix(), Fix()}));
    _display->updatePosition(0.9);
    QVERIFY(!_speed->text().isEmpty());

    // The new recording: position 0 runs once (the page gets its first
    // position), then the fields take their start texts.
    _scripts->clear();
    start(makeStore(ramp(30), {Fix(), Fix(), Fix()}));
    // start alone emits exactly one script, with the first fix's position.
    QCOMPARE(_scripts->size(), 1);
    QCOMPARE(_scripts->first().at(0).toString(),
             QStringLiteral("setLatLag('126.968723','37.390945')"));
    // The start texts put a plus on zero, unlike a zero reading in gsensorFieldsAndCursor.
    QCOMPARE(_x->text(), QStringLiteral("X=+0.00"));
    QCOMPARE(_y->text(), QStringLiteral("Y=+0.00"));
    QCOMPARE(_z->text(), QStringLiteral("Z=+0.00"));
    for (const QString &text : {_speed->text(), _latitude->text(), _longitude->text(),
                                _hdop->text(), _satellites->text()})
        QCOMPARE(text, QString());
    // 30 samples plus the repeat give 31 values, and the cursor goes back to 0.
    QCOMPARE(_graph->values().size(), 31);
    QCOMPARE(_graph->timePosition(), 0.0);
}

void TestTelemetryDisplay::missingTelemetryIsSaid_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("fixes");
    QTest::addColumn<bool>("cutShort");
    QTest::addColumn<QString>("notice"); // empty: none shown
    QTest::addColumn<QString>("x");      // at position 1.0
    QTest::addColumn<QString>("latitude");
    QTest::newRow("whole") << 10 << 1 << false << ""
                           << "X=+0.04"
                           << "37.3909";
    QTest::newRow("G-sensor only") << 10 << 0 << false << ""
                                   << "X=+0.04"
                                   << "";
    QTest::newRow("no telemetry") << 0 << 0 << false << "This recording carries no telemetry."
                                  << ""
                                  << "";
    QTest::newRow("cut short, nothing read")
        << 0 << 0 << true << "This recording is cut short and carries no telemetry."
        << ""
        << "";
    // Samples but no fixes, cut short: the notice says the telemetry ends early while the G-sensor
    // fields still read.
    QTest::newRow("cut short after some")
        << 10 << 0 << true << "This recording is cut short: its telemetry ends early."
        << "X=+0.04"
        << "";
}

// A zero would pass for a reading: without samples the fields stay empty, and
// the notice says why.
void TestTelemetryDisplay::missingTelemetryIsSaid()
{
    QFETCH(int, samples);
    QFETCH(int, fixes);
    QFETCH(bool, cutShort);
    QFETCH(QString, notice);
    QFETCH(QString, x);
    QFETCH(QString, latitude);
    // A child's isVisible is only true once its window is shown, so the notice checks need this.
    _window->show();
    // QList<Fix>(fixes) holds that many default fixes; with 10 samples and one fix the GPS record
    // follows sample 9.
    _display->endExtraction(makeStore(ramp(samples), QList<Fix>(fixes)), cutShort);
    QCOMPARE(_notice->isVisible(), !notice.isEmpty());
    QCOMPARE(_notice->text(), notice);
    // Start texts appear only when there are samples; without them the fields stay empty.
    QCOMPARE(_x->text(), samples ? QStringLiteral("X=+0.00") : QString());

    _display->updatePosition(1.0);
    QCOMPARE(_x->text(), x);
    QCOMPARE(_y->text().isEmpty(), x.isEmpty());
    QCOMPARE(_latitude->text(), latitude);
    QCOMPARE(_speed->text().isEmpty(), latitude.isEmpty());
    // Without GPS records the page gets a debug script instead of a position.
    if (fixes == 0)
        QCOMPARE(_scripts->last().at(0).toString(),
                 QStringLiteral("ORVDebug('GPS Data Count=Zero')"));
}

void TestTelemetryDisplay::clearLeavesNothingShown()
{
    _window->show();
    // An empty store shows the notice; the next start then loads a full recording.
    start(makeStore({}, {}));
    QVERIFY(_notice->isVisible());
    start(makeStore(ramp(20), {Fix(), Fix()}));
    _display->updatePosition(0.9);
    QVERIFY(!_graph->values().isEmpty());
    QVERIFY(!_display->route().isEmpty());
    // Created after the starts, so it counts only the route sent by clear.
    QSignalSpy routes(_display.get(), &ORVTelemetryDisplay::routeReady);

    _display->clear();
    for (QWidget *field : std::initializer_list<QWidget *>{_x, _y, _z, _speed, _latitude,
                                                           _longitude, _hdop, _satellites}) {
        // The satellites field is a line edit, hence the cast for each field.
        const auto *label = qobject_cast<QLabel *>(field);
        QCOMPARE(label ? label->text() : qobject_cast<QLineEdit *>(field)->text(), QString());
    }
    QVERIFY(_graph->values().isEmpty());
    QCOMPARE(_graph->timePosition(), 0.0);
    QCOMPARE(routes.size(), 1);
    QVERIFY(routes.first().at(0).value<QList<ORVRoutePoint>>().isEmpty());
    QVERIFY(!_notice->isVisible());
    // Positions that come before the next recording read nothing.
    _scripts->clear();
    // After clear no store is loaded, so a position emits no script.
    _display->updatePosition(0.5);
    QCOMPARE(_scripts->size(), 0);
}

void TestTelemetryDisplay::nothingIsReadDuringAnExtraction()
{
    Store store = makeStore(ramp(20), {Fix(), Fix()});
    start(store);
    _display->updatePosition(0.9);
    const QString x = _x->text();
    const QString latitude = _latitude->text();

    // The next extraction starts: the old store goes away (the controller
    // held the last reference), and slider moves and redraws come meanwhile.
    _display->beginExtraction();
    QVERIFY(_display->extracting());
    // The weak pointer expires once the test drops its own reference, showing the display keeps
    // none after beginExtraction.
    std::weak_ptr<const ORVBlackBoxData> old = store;
    store.reset();
    QVERIFY(old.expired());
    _scripts->clear();
    _display->updatePosition(0.1);
    // A slider move and a redraw with its cursor, neither of which may read the store.
    _display->updatePosition(0.7, 0.7);
    QCOMPARE(_scripts->size(), 0);
    QCOMPARE(_x->text(), x);
    QCOMPARE(_latitude->text(), latitude);
    // The graph still draws its own copy of the old samples.
    QCOMPARE(_graph->values().size(), 21);
    QVERIFY(!_graph->grab().isNull());

    start(makeStore(ramp(40), {Fix(), Fix(), Fix(), Fix()}));
    QVERIFY(!_display->extracting());
    _display->updatePosition(1.0);
    // 41 records: position 1.0 reads sample 39, 39/256 ≈ 0.152.
    QCOMPARE(_x->text(), QStringLiteral("X=+0.15"));
    QCOMPARE(_graph->values().size(), 41);
}

void TestTelemetryDisplay::routeHasOnePointPerGpsRecordAndSeeks()
{
    // Four seconds: a point each, except the second without a fix (zeros).
    Fix a;
    Fix none;
    // A fix at 0,0 counts as none and gets no route point.
    none.latitude = 0;
    none.longitude = 0;
    Fix c;
    c.latitude = 3724.0000;
    c.longitude = 12659.0000;
    Fix d = c;
    d.ns = 'S';
    QSignalSpy routes(_display.get(), &ORVTelemetryDisplay::routeReady);
    // 40 samples with GPS after samples 9, 19, 29 and 39, plus the repeat: 41 records, positions
    // in steps of 1/40.
    start(makeStore(ramp(40), {a, none, c, d}));

    QCOMPARE(routes.size(), 1);
    const auto route = routes.first().at(0).value<QList<ORVRoutePoint>>();
    QCOMPARE(route.size(), 3);
    QCOMPARE(_display->route().size(), 3);
    QCOMPARE(route[0].latitude, 37 + 23.4567 / 60);
    QCOMPARE(route[0].longitude, 126 + 58.1234 / 60);
    QCOMPARE(route[1].latitude, 37 + 24.0 / 60);
    QCOMPARE(route[2].latitude, -(37 + 24.0 / 60)); // signed by its own fix
    // Each point starts where its record's samples start.
    QCOMPARE(route[0].position, 0.0);
    // c's record covers samples 20 to 29; 20/40 is 0.5, and d's samples from 30 give 30/40 = 0.75.
    QCOMPARE(route[1].position, 0.5);
    QCOMPARE(route[2].position, 0.75);

    // A click on the route seeks to the point's record, which the fields then show.
    QSignalSpy seeks(_display.get(), &ORVTelemetryDisplay::seekRequested);
    // Index 2 is d, the southern fix; seeking there shows its negative latitude.
    _display->routePointClicked(2);
    QCOMPARE(seeks.size(), 1);
    _display->updatePosition(seeks.first().at(0).toDouble());
    QCOMPARE(_latitude->text(), QStringLiteral("-37.4000"));
    _display->routePointClicked(3);
    // Indices past the end or negative emit no seek.
    _display->routePointClicked(-1);
    QCOMPARE(seeks.size(), 1);
}

QTEST_MAIN(TestTelemetryDisplay)
#include "tst_telemetry_display.moc"
