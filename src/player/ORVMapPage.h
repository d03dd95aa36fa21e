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
//
// The browser is costly (its own processes, and a window holding it composes
// every video frame in software), so the main window makes the view only
// when the map is first shown: until then the page keeps the calls and the
// latest route, and the language asked for, and applies them once it loads.
class ORVMapPage : public QObject
{
    Q_OBJECT
public:
    // The most calls kept while the page loads; older ones are dropped first,
    // since only the latest position matters once the page shows.
    static constexpr qsizetype kMaxPendingCalls = 64;

    // The view stays the caller's; its page is replaced by the map's own.
    explicit ORVMapPage(QWebEngineView *view, QObject *parent = nullptr);
    // A page without a view yet; see createViewWhenShown.
    explicit ORVMapPage(QObject *parent = nullptr);

    // Makes the view over container, covering it, the first time container
    // is shown (at once when it already is), and loads the page if asked.
    // The view follows container's place, size and visibility, but lives in
    // a widget tree of its own (see ORVMapPageHost): it is no descendant of
    // container's window.
    void createViewWhenShown(QWidget *container);

    // "map2.htm" for Korean, "map2_eng.htm" otherwise, from the resources.
    static QUrl pageUrl(bool korean);
    void loadPage(bool korean);
    bool isLoaded() const { return _loaded; }
    bool hasView() const { return _view != nullptr; }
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach(QWebEngineView *view);
    void createView(QWidget *container);
    void loadFinished(bool ok);
    void pageReady();
    void consoleMessage(const QString &message, const QUrl &source);
    void run(const QString &script);

    QPointer<QWebEngineView> _view;
    // The page belongs to the view; both may go before this object does.
    QPointer<ORVMapWebPage> _page;
    QPointer<QWidget> _container;
    bool _loaded = false;
    // The language of the page asked for by loadPage, kept while there is no view.
    bool _korean = false;
    bool _loadRequested = false;
    QStringList _pending;
    QString _routeScript;
};
