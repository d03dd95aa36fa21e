#include "player/ORVMapPageHost.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

ORVMapPageHost::ORVMapPageHost(QWidget *placeholder)
    : QObject(placeholder), _placeholder(placeholder), _top(placeholder->window()),
      _content(new QWidget)
{
    _content->setObjectName(QStringLiteral("mapPageContent"));
    watchAncestors(true);
}

ORVMapPageHost::~ORVMapPageHost()
{
    watchAncestors(false);
    delete _content;
    delete _container;
}

void ORVMapPageHost::watchAncestors(bool watch)
{
    // A move of any box between the placeholder and the window moves the
    // placeholder on the window without a move event of its own.
    for (QWidget *w = _placeholder; w && w != _top; w = w->parentWidget()) {
        if (watch)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
}

void ORVMapPageHost::embed()
{
    if (_container || !_top)
        return;
    // Showing a top-level widget sets its window to the widget's own
    // geometry: make that the placeholder's size from the start. The
    // container keeps the window on its own size afterwards.
    _content->setGeometry(QRect(QPoint(0, 0), placeholderArea().size()));
    _content->winId();
    _container = QWidget::createWindowContainer(_content->windowHandle(), _top);
    _container->setObjectName(QStringLiteral("mapPageHost"));
    _content->show();
    follow();
}

QRect ORVMapPageHost::placeholderArea() const
{
    if (!_placeholder || !_top)
        return {};
    return {_placeholder->mapTo(_top, QPoint(0, 0)), _placeholder->size()};
}

void ORVMapPageHost::follow()
{
    _followPending = false;
    if (!_container)
        return;
    // isVisible() asks every ancestor: the list tab and full screen hide
    // boxes above the placeholder, never the placeholder itself.
    const bool shown = _placeholder && _placeholder->isVisible() && !_placeholder->size().isEmpty();
    if (shown) {
        _container->setGeometry(placeholderArea());
        _container->raise();
    }
    _container->setVisible(shown);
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
        if (watched == _placeholder && _container)
            _container->hide();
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
    return QObject::eventFilter(watched, event);
}

#include "moc_ORVMapPageHost.cpp"
