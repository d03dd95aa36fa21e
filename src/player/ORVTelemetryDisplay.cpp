/*
 * Drives the telemetry fields, graph cursor and map page from the play position of one recording's
 * black-box store. endExtraction installs a store, gives the graph its G-sensor samples, builds
 * and signals the route, then resets the fields and the notice. beginExtraction drops the store
 * and sets a flag that makes position updates do nothing until endExtraction. Each update runs a
 * G-sensor step and a GPS step, and every field is written only when its text differs.
 */
#include "player/ORVTelemetryDisplay.h"

#include "player/GraphView.h"
#include "telemetry/ORVBlackBoxData.h"

#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

// Sets a field's text only when it changes: a label relays its layout on
// every setText, and the position moves many times a second.
void setText(QWidget *field, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(field)) {
        if (label->text() != text)
            label->setText(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        if (edit->text() != text)
            edit->setText(text);
    }
}

} // namespace

ORVTelemetryDisplay::ORVTelemetryDisplay(QObject *parent) : QObject(parent) {}

void ORVTelemetryDisplay::setFields(const Fields &fields)
{
    _fields = fields;
}

void ORVTelemetryDisplay::setGraphView(GraphView *graph)
{
    _graph = graph;
}

void ORVTelemetryDisplay::beginExtraction()
{
    _extracting = true;
    _store.reset();
}

void ORVTelemetryDisplay::endExtraction(std::shared_ptr<const ORVBlackBoxData> store, bool cutShort)
{
    _store = std::move(store);
    _cutShort = cutShort;
    _extracting = false;
    if (_graph)
        _graph->setGraphData(_store ? _store->m_GSensors() : QList<ORVGSensor>());
    _route = _store ? routeOf(*_store) : QList<ORVRoutePoint>();
    Q_EMIT routeReady(_route);
    // The flag must be cleared first, or this call would return at once; it moves the cursor and
    // map to the start, and resetFields then overwrites its field texts.
    updatePosition(0.0);
    resetFields();
    updateNotice();
}

void ORVTelemetryDisplay::clear()
{
    _store.reset();
    _cutShort = false;
    _extracting = false;
    if (_graph) {
        _graph->setGraphData({});
        // The cursor is moved here directly, because updatePosition does nothing without a store.
        _graph->updateTimePosition(0.0);
    }
    _route.clear();
    Q_EMIT routeReady(_route);
    resetFields();
    updateNotice();
}

bool ORVTelemetryDisplay::hasGSensor() const
{
    return _store && !_store->m_GSensors().isEmpty();
}

void ORVTelemetryDisplay::updateNotice()
{
    if (!_fields.notice)
        return;
    // True when the store has neither G-sensor samples nor GPS records, or when there is no store.
    const bool nothing = !hasGSensor() && (!_store || _store->m_vGpsData().isEmpty());
    QString text;
    // Without a store, or with full telemetry and no cut, the text stays empty and the label is
    // hidden.
    if (_store && nothing && _cutShort)
        //% "This recording is cut short and carries no telemetry."
        text = qtTrId("telemetry.cut_short_none");
    else if (_store && nothing)
        //% "This recording carries no telemetry."
        text = qtTrId("telemetry.none");
    else if (_store && _cutShort)
        //% "This recording is cut short: its telemetry ends early."
        text = qtTrId("telemetry.cut_short");
    _fields.notice->setText(text);
    _fields.notice->setVisible(!text.isEmpty());
}

void ORVTelemetryDisplay::updatePosition(double position)
{
    updatePosition(position, position);
}

void ORVTelemetryDisplay::updatePosition(double position, double playerPosition)
{
    if (_extracting || !_store)
        return;
    updateGsensorUIByPlayPositon(position, playerPosition);
    updateGpsUIByPlayPosition(position);
}

void ORVTelemetryDisplay::updateGsensorUIByPlayPositon(double position, double playerPosition)
{
    // The cursor follows playerPosition, which may differ from the position used to read the
    // sample.
    if (_graph)
        _graph->updateTimePosition(playerPosition);
    if (_extracting || !_store)
        return;
    const TelemetryReadout::GSensor sample = TelemetryReadout::gsensorAt(*_store, position);
    // With no sample here the fields keep their last text rather than going blank.
    if (!sample.present)
        return;
    setText(_fields.gsensorX, TelemetryReadout::axisText('X', sample.x));
    setText(_fields.gsensorY, TelemetryReadout::axisText('Y', sample.y));
    setText(_fields.gsensorZ, TelemetryReadout::axisText('Z', sample.z));
}

void ORVTelemetryDisplay::updateGpsUIByPlayPosition(double position)
{
    if (_extracting || !_store)
        return;
    const TelemetryReadout::Gps gps = TelemetryReadout::gpsAt(*_store, position, _mileDisplay);
    // The map script goes out for every position, whether or not a record was found.
    Q_EMIT mapScriptRequested(TelemetryReadout::mapScript(gps));
    if (gps.hasRecord) {
        setText(_fields.longitude, TelemetryReadout::longitudeText(gps));
        setText(_fields.latitude, TelemetryReadout::latitudeText(gps));
        setText(_fields.speed, TelemetryReadout::speedText(gps));
    }
    // HDOP and satellites need a fix, so a record without one updates only position and speed.
    if (gps.hasFix) {
        setText(_fields.hdop, TelemetryReadout::hdopText(gps));
        setText(_fields.satellites, TelemetryReadout::satellitesText(gps));
    }
}

void ORVTelemetryDisplay::resetFields()
{
    // Without samples a zero would pass for a reading: the fields stay empty.
    const bool samples = hasGSensor();
    setText(_fields.gsensorX, samples ? TelemetryReadout::resetAxisText('X') : QString());
    setText(_fields.gsensorY, samples ? TelemetryReadout::resetAxisText('Y') : QString());
    setText(_fields.gsensorZ, samples ? TelemetryReadout::resetAxisText('Z') : QString());
    for (QWidget *field :
         {_fields.speed, _fields.longitude, _fields.latitude, _fields.hdop, _fields.satellites})
        setText(field, TelemetryReadout::resetText());
}

void ORVTelemetryDisplay::routePointClicked(int index)
{
    // An index outside the route, or any click during extraction, seeks nowhere.
    if (_extracting || index < 0 || index >= _route.size())
        return;
    Q_EMIT seekRequested(_route[index].position);
}

QList<ORVRoutePoint> ORVTelemetryDisplay::routeOf(const ORVBlackBoxData &data)
{
    QList<ORVRoutePoint> route;
    const QList<ORVAviGpsData> &records = data.m_vGpsData();
    const qsizetype n = records.size();
    const _AVI_GPS_DATA_T *previous = nullptr;
    for (qsizetype i = 0; i < n; ++i) {
        // The samples that share one GPS record hold the same record object.
        const _AVI_GPS_DATA_T *record = &records[i].data();
        // Only consecutive repeats are skipped, so each record adds one point at the position of
        // its first sample.
        if (record == previous)
            continue;
        previous = record;
        // The index as a fraction of the count: with 400 samples, sample 100 is at 0.25, used both
        // for the lookup and as the seek position.
        const double position = double(i) / double(n);
        const TelemetryReadout::Gps gps =
            TelemetryReadout::gpsAt(records, data.m_NMEAs(), position, false);
        // The recorder writes zeros while it has no fix; a line to 0°, 0°
        // would cross half the world.
        // A damaged record can carry NaN or a number off the globe, which no
        // map can place.
        if (!gps.hasRecord || (gps.latitude == 0 && gps.longitude == 0) ||
            !(std::fabs(gps.latitude) <= 90) || !(std::fabs(gps.longitude) <= 180))
            continue;
        // The negated comparisons above also drop NaN, since every comparison with NaN is false.
        route.append({gps.latitude, gps.longitude, position});
    }
    return route;
}

#include "moc_ORVTelemetryDisplay.cpp"
