#pragma once

#include "player/ORVChannelLayout.h"

#include <QPointer>
#include <QWidget>

class QLabel;

// Holds the two cameras' video views over the video area and puts each in
// its place (ORVChannelLayout); a view of a channel that is not shown gets no
// room. A note can lie over either channel's place ("no rear recording for
// this moment"). A click on the inset asks for a swap; dragging it moves it
// with the mouse and asks for the corner it was dropped nearest to. The
// stage paints nothing itself: the video frame shows through where no
// picture is.
class ORVChannelStage : public QWidget
{
    Q_OBJECT
public:
    explicit ORVChannelStage(QWidget *parent = nullptr);

    // The views in the front and the rear places (either may be null);
    // they become children of the stage.
    void setViews(QWidget *front, QWidget *rear);
    void setPictureSizes(const QSize &front, const QSize &rear);
    void setArrangement(ORVChannelLayout::Mode mode, ORVChannelLayout::Corner corner, bool swapped);
    void setNotes(const QString &front, const QString &rear);

    const ORVChannelLayout::Placement &placement() const { return _placement; }
    ORVChannelLayout::Mode mode() const { return _mode; }
    QString frontNote() const;
    QString rearNote() const;

Q_SIGNALS:
    void insetClicked();
    void insetMoved(ORVChannelLayout::Corner corner);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void relayout();
    QRect insetArea() const;

    QPointer<QWidget> _front;
    QPointer<QWidget> _rear;
    QLabel *_frontNote;
    QLabel *_rearNote;
    QSize _frontSize;
    QSize _rearSize;
    ORVChannelLayout::Mode _mode = ORVChannelLayout::Single;
    ORVChannelLayout::Corner _corner = ORVChannelLayout::kDefaultCorner;
    bool _swapped = false;
    ORVChannelLayout::Placement _placement;
    // A press on the inset: where, and whether it has become a drag.
    bool _pressed = false;
    bool _dragging = false;
    QPoint _pressPoint;
};
