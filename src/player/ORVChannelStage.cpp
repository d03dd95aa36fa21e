/*
 * Sizes and stacks the front and rear camera views and their note labels by the placement that
 * ORVChannelLayout::place computes, and turns a press on the inset into a click or a drag. Every
 * setter stores its input and calls relayout, which recomputes _placement from the stage's size.
 * The mouse handlers read that stored _placement as the inset's resting place. A drag therefore
 * moves widgets only for the moment, and the next relayout puts them back where the placement
 * says.
 */
#include "player/ORVChannelStage.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

QLabel *makeNote(QWidget *parent)
{
    auto *note = new QLabel(parent);
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    // Over a picture or over black: light text on a dark, half-clear ground.
    note->setStyleSheet(QStringLiteral("QLabel { background: rgba(0, 0, 0, 150); color: #f0f0f0;"
                                       " padding: 6px; }"));
    // Presses pass through the note to the stage, so a note lying over the inset does not block a
    // click or a drag on it.
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Stays hidden until relayout finds both text and room for it.
    note->hide();
    return note;
}

} // namespace

ORVChannelStage::ORVChannelStage(QWidget *parent)
    : QWidget(parent), _frontNote(makeNote(this)), _rearNote(makeNote(this))
{}

void ORVChannelStage::setViews(QWidget *front, QWidget *rear)
{
    for (QWidget *view : {front, rear}) {
        // A null view is skipped and is then simply not placed; a view that is already a child is
        // left alone.
        if (view && view->parentWidget() != this)
            view->setParent(this);
    }
    _front = front;
    _rear = rear;
    relayout();
}

void ORVChannelStage::setPictureSizes(const QSize &front, const QSize &rear)
{
    // Unchanged sizes return at once, so repeated reports of the same sizes do not lay the stage
    // out again.
    if (front == _frontSize && rear == _rearSize)
        return;
    _frontSize = front;
    _rearSize = rear;
    relayout();
}

void ORVChannelStage::setArrangement(ORVChannelLayout::Mode mode, ORVChannelLayout::Corner corner,
                                     bool swapped)
{
    _mode = mode;
    _corner = corner;
    _swapped = swapped;
    relayout();
}

void ORVChannelStage::setNotes(const QString &front, const QString &rear)
{
    _frontNote->setText(front);
    _rearNote->setText(rear);
    relayout();
}

QString ORVChannelStage::frontNote() const
{
    // A note that has text but no room, because its channel is not shown, reads as empty, as on
    // screen.
    return _frontNote->isHidden() ? QString() : _frontNote->text();
}

QString ORVChannelStage::rearNote() const
{
    return _rearNote->isHidden() ? QString() : _rearNote->text();
}

void ORVChannelStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void ORVChannelStage::relayout()
{
    // Recomputed from scratch on each call; the mouse handlers measure drags against this stored
    // result.
    _placement = ORVChannelLayout::place(size(), _frontSize, _rearSize, _mode, _corner, _swapped);
    const auto placeView = [](QWidget *view, const QRect &area) {
        if (view)
            view->setGeometry(area.isNull() ? QRect() : area);
    };
    placeView(_front, _placement.front.area);
    placeView(_rear, _placement.rear.area);
    // The inset lies over the main picture.
    QWidget *other = _swapped ? _front : _rear;
    if (other)
        other->raise();
    const auto placeNote = [](QLabel *note, const QRect &area) {
        // Shown only with text and a non-empty area, so a note set for a channel that gets no room
        // stays hidden.
        const bool shown = !note->text().isEmpty() && !area.isEmpty();
        if (shown) {
            // Across the area's lower part for a picture that stays, the
            // whole area when there is none.
            note->setGeometry(area);
            // Raised after the views, so it lies above the inset that was raised just before.
            note->raise();
        }
        note->setVisible(shown);
    };
    placeNote(_frontNote, _placement.front.area);
    placeNote(_rearNote, _placement.rear.area);
}

QRect ORVChannelStage::insetArea() const
{
    // In Single mode this is an empty rectangle, which contains no point, so mousePressEvent
    // ignores every press.
    return _mode == ORVChannelLayout::Single ? QRect() : _placement.other().area;
}

void ORVChannelStage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !insetArea().contains(event->position().toPoint())) {
        event->ignore();
        return;
    }
    _pressed = true;
    _dragging = false;
    _pressPoint = event->position().toPoint();
    event->accept();
}

void ORVChannelStage::mouseMoveEvent(QMouseEvent *event)
{
    // Only picture-in-picture drags; in other modes an accepted press still ends in insetClicked
    // on release.
    if (!_pressed || _mode != ORVChannelLayout::PictureInPicture) {
        event->ignore();
        return;
    }
    const QPoint offset = event->position().toPoint() - _pressPoint;
    // Below the platform's drag distance the press stays a possible click, and nothing moves.
    if (!_dragging && offset.manhattanLength() < QApplication::startDragDistance())
        return;
    _dragging = true;
    // The inset follows the mouse until it is dropped.
    QWidget *other = _swapped ? _front : _rear;
    QLabel *note = _swapped ? _frontNote : _rearNote;
    // The offset is taken from the press point, so the inset keeps the same grip under the
    // pointer.
    const QRect moved = _placement.other().area.translated(offset);
    if (other)
        other->setGeometry(moved);
    if (note->isVisible())
        note->setGeometry(moved);
}

void ORVChannelStage::mouseReleaseEvent(QMouseEvent *event)
{
    if (!_pressed) {
        event->ignore();
        return;
    }
    _pressed = false;
    if (!_dragging) {
        Q_EMIT insetClicked();
        return;
    }
    _dragging = false;
    // The inset's centre decides, not the pointer's grip on it.
    const QPoint centre =
        _placement.other().area.center() + (event->position().toPoint() - _pressPoint);
    // Example: a resting centre of (100, 80) dragged by (300, 50) gives (400, 130), which is
    // matched against the stage's size.
    const ORVChannelLayout::Corner corner = ORVChannelLayout::nearestCorner(size(), centre);
    // Snaps the dragged widgets back to _placement, which still uses _corner; the stage does not
    // store the new corner itself.
    relayout();
    Q_EMIT insetMoved(corner);
}

#include "moc_ORVChannelStage.cpp"
