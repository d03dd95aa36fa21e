#include "player/ORVMapPageHost.h"

#include <QEvent>

ORVMapPageHost::ORVMapPageHost(QWidget *placeholder)
    : QWidget(placeholder->window()), _placeholder(placeholder)
{
    setObjectName(QStringLiteral("mapPageHost"));
    setAttribute(Qt::WA_NativeWindow);
    // The browser paints all of it; nothing of ours is drawn underneath.
    setAttribute(Qt::WA_NoSystemBackground);
    watchAncestors(true);
    follow();
}

ORVMapPageHost::~ORVMapPageHost()
{
    watchAncestors(false);
}

void ORVMapPageHost::watchAncestors(bool watch)
{
    // A move of any box between the placeholder and the window moves the
    // placeholder on the window without a move event of its own.
    const QWidget *top = window();
    for (QWidget *w = _placeholder; w && w != top; w = w->parentWidget()) {
        if (watch)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

QRect ORVMapPageHost::placeholderArea() const
{
    if (!_placeholder)
        return {};
    return {_placeholder->mapTo(window(), QPoint(0, 0)), _placeholder->size()};
}

void ORVMapPageHost::follow()
{
    _followPending = false;
    if (!_placeholder) {
        hide();
        return;
    }
    // isVisible() asks every ancestor: the list tab and full screen hide
    // boxes above the placeholder, never the placeholder itself.
    const bool shown = _placeholder->isVisible() && !_placeholder->size().isEmpty();
    if (shown) {
        setGeometry(placeholderArea());
        raise();
    }
    setVisible(shown);
}

void ORVMapPageHost::followSoon()
{
    // Layouts settle after the show or resize that started them; one more
    // look once they have.
    if (_followPending)
        return;
    _followPending = true;
    QMetaObject::invokeMethod(this, &ORVMapPageHost::follow, Qt::QueuedConnection);
}

bool ORVMapPageHost::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Hide:
        // At once: a hidden browser must not linger over the list or over a
        // full-screen picture for an event loop's turn.
        if (watched == _placeholder)
            hide();
        followSoon();
        break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        follow();
        followSoon();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
