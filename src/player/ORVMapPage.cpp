#include "player/ORVMapPage.h"

#include "common/Logging.h"
#include "common/PrintfNumber.h"
#include "player/ORVMapPageHost.h"
#include <QEvent>
#include <QVBoxLayout>
#include <QWebEngineSettings>

#include <cmath>
#include <utility>

namespace {

const QLatin1String kDebugPrefix("ORVDebug: ");
const QLatin1String kRouteClickPrefix("orv:routeClicked:");
const QLatin1String kReady("orv:ready");

void appendDegrees(QString &out, double value)
{
    out += PrintfNumber::fixed(value, 6);
}

} // namespace

ORVMapPage::ORVMapPage(QWebEngineView *view, QObject *parent) : QObject(parent)
{
    attach(view);
}

ORVMapPage::ORVMapPage(QObject *parent) : QObject(parent) {}

void ORVMapPage::createViewWhenShown(QWidget *container)
{
    if (_view || !container)
        return;
    if (container->isVisible()) {
        createView(container);
        return;
    }
    _container = container;
    container->installEventFilter(this);
}

bool ORVMapPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched == _container && !_view) {
        _container->removeEventFilter(this);
        // Made after the show has been handled, so the container has its size.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (_container && !_view)
                    createView(_container);
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ORVMapPage::createView(QWidget *container)
{
    // The view lies over the container in a native window of its own (see
    // ORVMapPageHost for why), not inside it.
    auto *host = new ORVMapPageHost(container);
    auto *layout = new QVBoxLayout(host->content());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *view = new QWebEngineView(host->content());
    layout->addWidget(view);
    attach(view);
    if (_loadRequested)
        _page->load(pageUrl(_korean));
    host->embed();
}

void ORVMapPage::attach(QWebEngineView *view)
{
    _view = view;
    _page = new ORVMapWebPage(view);
    // The page is our own, from the resources; its tiles come from the network.
    _page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
    connect(_page, &QWebEnginePage::loadStarted, this, [this] { _loaded = false; });
    connect(_page, &QWebEnginePage::loadFinished, this, &ORVMapPage::loadFinished);
    connect(_page, &ORVMapWebPage::consoleMessage, this, &ORVMapPage::consoleMessage);
    view->setPage(_page);
}

QUrl ORVMapPage::pageUrl(bool korean)
{
    return QUrl(korean ? QStringLiteral("qrc:/map/map2.htm")
                       : QStringLiteral("qrc:/map/map2_eng.htm"));
}

void ORVMapPage::loadPage(bool korean)
{
    _loaded = false;
    _korean = korean;
    _loadRequested = true;
    if (_page)
        _page->load(pageUrl(korean));
}

void ORVMapPage::evaluate(const QString &script)
{
    if (_loaded) {
        run(script);
        return;
    }
    if (_pending.size() >= kMaxPendingCalls)
        _pending.removeFirst();
    _pending.append(script);
}

void ORVMapPage::showRoute(const QList<ORVRoutePoint> &route)
{
    _routeScript = routeScript(route);
    if (_loaded)
        run(_routeScript);
}

void ORVMapPage::loadFinished(bool ok)
{
    // A successful load is not enough: the page says itself when its map is
    // set up (see pageReady), and calls run before that would be lost.
    if (ok)
        return;
    _loaded = false;
    qCWarning(lcPlayer, "map page did not load");
    Q_EMIT pageLoaded(false);
}

void ORVMapPage::pageReady()
{
    _loaded = true;
    if (!_routeScript.isEmpty())
        run(_routeScript);
    const QStringList pending = std::exchange(_pending, {});
    for (const QString &script : pending)
        run(script);
    Q_EMIT pageLoaded(true);
}

void ORVMapPage::run(const QString &script)
{
    if (_page)
        _page->runJavaScript(script);
}

void ORVMapPage::consoleMessage(const QString &message, const QUrl &source)
{
    // Only our own page, from the resources, may ask for a seek.
    if (source.scheme() != QLatin1String("qrc"))
        return;
    if (message == kReady) {
        pageReady();
    } else if (message.startsWith(kDebugPrefix)) {
        const QString text = message.mid(kDebugPrefix.size());
        qCDebug(lcPlayer, "map page: %s", qPrintable(text));
        Q_EMIT debugText(text);
    } else if (message.startsWith(kRouteClickPrefix)) {
        bool ok = false;
        const int index = message.mid(kRouteClickPrefix.size()).toInt(&ok);
        if (ok && index >= 0)
            Q_EMIT routePointClicked(index);
    }
}

QString ORVMapPage::routeScript(const QList<ORVRoutePoint> &route)
{
    QString script;
    script.reserve(16 + route.size() * 26);
    script += QLatin1String("showRoute([");
    bool first = true;
    for (const ORVRoutePoint &point : route) {
        // A number the page cannot read would break the whole call.
        if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude))
            continue;
        if (!first)
            script += u',';
        first = false;
        script += u'[';
        appendDegrees(script, point.latitude);
        script += u',';
        appendDegrees(script, point.longitude);
        script += u']';
    }
    script += QLatin1String("])");
    return script;
}

#include "moc_ORVMapPage.cpp"
