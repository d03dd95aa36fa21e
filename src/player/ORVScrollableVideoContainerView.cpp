/*
 * Turns the widget's enter and leave events into mouseEntered and mouseExited signals, each
 * emitted before QWidget's own handling; mouse tracking is switched on at construction.
 */
#include "player/ORVScrollableVideoContainerView.h"

ORVScrollableVideoContainerView::ORVScrollableVideoContainerView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videoContainerView"));
    setMouseTracking(true);
}

void ORVScrollableVideoContainerView::enterEvent(QEnterEvent *event)
{
    Q_EMIT mouseEntered();
    QWidget::enterEvent(event);
}

void ORVScrollableVideoContainerView::leaveEvent(QEvent *event)
{
    Q_EMIT mouseExited();
    QWidget::leaveEvent(event);
}

#include "moc_ORVScrollableVideoContainerView.cpp"
