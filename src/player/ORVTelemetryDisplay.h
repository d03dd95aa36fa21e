#pragma once

#include "player/ORVRoutePoint.h"
#include "telemetry/TelemetryReadout.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class GraphView;
class ORVBlackBoxData;
class QLabel;
class QWidget;

// Keeps the telemetry fields, the graph cursor and the map page in step with
// the play position. The fields are plain text widgets (QLabel or QLineEdit)
// owned by the window; the map page is reached through mapScriptRequested and
// routeReady, so this class needs no web view. Between beginExtraction() and
// endExtraction() the store is being refilled and nothing of it is read:
// position updates in that time are ignored.
class ORVTelemetryDisplay : public QObject
{
    Q_OBJECT
public:
    struct Fields
    {
        QWidget *gsensorX = nullptr;
        QWidget *gsensorY = nullptr;
        QWidget *gsensorZ = nullptr;
        QWidget *speed = nullptr;
        QWidget *latitude = nullptr;
        QWidget *longitude = nullptr;
        QWidget *hdop = nullptr;
        QWidget *satellites = nullptr;
        // Says when the recording carries no telemetry or is cut short.
        QLabel *notice = nullptr;
    };

    explicit ORVTelemetryDisplay(QObject *parent = nullptr);

    void setFields(const Fields &fields);
    void setGraphView(GraphView *graph);
    void setMileDisplay(bool mile) { _mileDisplay = mile; }
    bool mileDisplay() const { return _mileDisplay; }
    bool extracting() const { return _extracting; }

    // The route of the recording shown, one point per GPS record with a fix.
    const QList<ORVRoutePoint> &route() const { return _route; }
    static QList<ORVRoutePoint> routeOf(const ORVBlackBoxData &data);

public Q_SLOTS:
    // The next recording's extraction starts: let go of the store.
    void beginExtraction();
    // Its extraction has finished: the graph gets its own copy of the samples,
    // the map its route, and the fields go back to their start. cutShort: the
    // walk stopped before the end of the file.
    void endExtraction(std::shared_ptr<const ORVBlackBoxData> store, bool cutShort = false);
    // Nothing is loaded: empty fields, graph and route, no notice.
    void clear();
    // playInfo.position changed; the cursor follows the player's own position.
    void updatePosition(double position);
    void updatePosition(double position, double playerPosition);
    // The fields' texts when a recording starts.
    void resetFields();
    // A click on the route of the map page: seek to that point's GPS record.
    void routePointClicked(int index);

    void updateGsensorUIByPlayPositon(double position, double playerPosition);
    void updateGpsUIByPlayPosition(double position);

Q_SIGNALS:
    // Script text for the map page (setLatLag or ORVDebug).
    void mapScriptRequested(const QString &script);
    void routeReady(const QList<ORVRoutePoint> &route);
    void seekRequested(double position);

private:
    Fields _fields;
    QPointer<GraphView> _graph;
    std::shared_ptr<const ORVBlackBoxData> _store;
    QList<ORVRoutePoint> _route;
    bool _mileDisplay = false;
    bool _extracting = false;
    bool _cutShort = false;

    bool hasGSensor() const;
    void updateNotice();
};
