#pragma once

#include "player/ORVMapWebPage.h"
#include "player/ORVRoutePoint.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWebEngineView>

// The map page in a web view: loads the page of the language in use, runs
// the program's script calls in it and reports clicks on the route. Calls
// made before the page has loaded are kept and run, in order, once it has.
class ORVMapPage : public QObject
{
    Q_OBJECT
public:
    // The most calls kept while the page loads; older ones are dropped first,
    // since only the latest position matters once the page shows.
    static constexpr qsizetype kMaxPendingCalls = 64;

    // The view stays the caller's; its page is replaced by the map's own.
    explicit ORVMapPage(QWebEngineView *view, QObject *parent = nullptr);

    // "map2.htm" for Korean, "map2_eng.htm" otherwise, from the resources.
    static QUrl pageUrl(bool korean);
    void loadPage(bool korean);
    bool isLoaded() const { return _loaded; }
    QWebEngineView *view() const { return _view; }
    qsizetype pendingCalls() const { return _pending.size(); }

    // showRoute([[lat, lng], ...]) for the page, six decimals each.
    static QString routeScript(const QList<ORVRoutePoint> &route);

public Q_SLOTS:
    void evaluate(const QString &script);
    // Draws the recording's route; the latest route is drawn again after a reload.
    void showRoute(const QList<ORVRoutePoint> &route);

Q_SIGNALS:
    // True once the page has set up its map and run the calls kept meanwhile.
    void pageLoaded(bool ok);
    // The index of the route point nearest to a click on the route.
    void routePointClicked(int index);
    void debugText(const QString &text);

private:
    void loadFinished(bool ok);
    void pageReady();
    void consoleMessage(const QString &message, const QUrl &source);
    void run(const QString &script);

    QPointer<QWebEngineView> _view;
    // The page belongs to the view; both may go before this object does.
    QPointer<ORVMapWebPage> _page;
    bool _loaded = false;
    QStringList _pending;
    QString _routeScript;
};
