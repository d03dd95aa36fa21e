#pragma once

#include "export/EventMark.h"
#include "telemetry/TelemetryRecords.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

// The G-sensor graph of the whole recording with a cursor at the play
// position. The geometry is worked out with the origin at the lower-left
// corner and y growing upward, and flipped into Qt's top-left coordinates
// when drawn. The background comes from the style sheet (object name
// "graphView" in the main window). Grid, labels and curves are drawn once into a cached image and
// redrawn only when the samples or the size change, so that a position update
// costs a blit and the cursor.
class GraphView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
public:
    explicit GraphView(QWidget *parent = nullptr);

    // Keeps its own copy: the store the samples come from may be emptied and
    // refilled by the next extraction while the graph is shown.
    void setGraphData(const QList<ORVGSensor> &values);
    const QList<ORVGSensor> &values() const { return _values; }

    // Where the recording's events lie: a line across the graph for each.
    void setEventMarks(const EventMarks &marks);
    const EventMarks &eventMarks() const { return _eventMarks; }

    void updateTimePosition(double timePosition);
    double timePosition() const { return _timePosition; }

    // Kept for callers that set it; the drawing uses its own grey.
    QColor backgroundColor() const { return _backgroundColor; }
    void setBackgroundColor(const QColor &color) { _backgroundColor = color; }

    // In upward coordinates.
    QPointF graphAreaLeftBottom() const;
    QSizeF graphAreaSize() const;
    QPointF graphAreaZeroValuePoint() const;

    // The play position (0 .. 1) under a point of the widget, for seeking.
    double positionAtX(double x) const;

    QSize sizeHint() const override { return {600, 130}; }

Q_SIGNALS:
    // The user clicked or dragged on the graph: seek the player there.
    void positionPicked(double position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildCache(qreal devicePixelRatio);
    void drawBackgroundRect(QPainter &painter) const;
    void drawGraphData(QPainter &painter) const;
    void drawTimePositionVerticalBar(QPainter &painter) const;
    void drawEventMarks(QPainter &painter) const;
    void drawString(QPainter &painter, const QString &text, QPointF point) const;
    // Upward y to Qt's downward y.
    double flipY(double y) const { return height() - y; }

    QList<ORVGSensor> _values;
    double _timePosition = 0;
    EventMarks _eventMarks;
    QColor _backgroundColor;
    QImage _cache;
    bool _cacheValid = false;
};
