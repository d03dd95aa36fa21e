#include "player/ORVMapWindowController.h"

#include "common/Logging.h"
#include "common/ORVLanguage.h"
#include "common/PrintfNumber.h"
#include "player/ORVMapPage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include <QWebEngineView>
#include <algorithm>

ORVMapWindowController::ORVMapWindowController(QWidget *parent)
    : QWidget(parent, Qt::Window), _mapWebView(new QWebEngineView(this)),
      _mapPage(new ORVMapPage(_mapWebView, this))
{
    // The language chosen at start decides, as for the main window's map.
    _m_bKorean = ORVLanguage::isKorean();
    //% "Map"
    setWindowTitle(qtTrId("main.map_view"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_mapWebView);
    resize(kDefaultSize);
    windowDidLoad();
}

void ORVMapWindowController::windowDidLoad()
{
    const QRect frame = frameGeometry();
    qCInfo(lcPlayer, "{{%d, %d}, {%d, %d}}", frame.x(), frame.y(), frame.width(), frame.height());
    _mapPage->loadPage(_m_bKorean);
}

QPointF ORVMapWindowController::originRightOf(const QRectF &r, double windowHeight)
{
    return {r.x() + r.width(), r.y() + r.height() - windowHeight};
}

QPoint ORVMapWindowController::topLeftRightOf(const QRect &callerFrame)
{
    // QRect::right() is the last column inside; the next one is x + width.
    return {callerFrame.x() + callerFrame.width(), callerFrame.y()};
}

QPoint ORVMapWindowController::topLeftBeside(const QRect &callerFrame, const QSize &frameSize,
                                             const QRect &available)
{
    QPoint at = topLeftRightOf(callerFrame);
    if (!available.isValid())
        return at;
    const int right = available.x() + available.width();
    if (at.x() + frameSize.width() > right) {
        const int left = callerFrame.x() - frameSize.width();
        at.setX(left >= available.x() ? left : std::max(available.x(), right - frameSize.width()));
    }
    const int bottom = available.y() + available.height();
    at.setY(std::max(available.y(), std::min(at.y(), bottom - frameSize.height())));
    return at;
}

void ORVMapWindowController::moveWindowRightBy(const QRect &callerFrame)
{
    // move() places a window's frame, so both frames' top edges are level
    // whatever decorations the window manager adds.
    QScreen *screen = QGuiApplication::screenAt(callerFrame.center());
    const QRect available = screen ? screen->availableGeometry() : QRect();
    move(topLeftBeside(callerFrame, frameGeometry().size(), available));
}

QString ORVMapWindowController::mapScript(double lat, double lng)
{
    // The page always reads a point as the decimal separator.
    return QStringLiteral("setLatLag('%1','%2')")
        .arg(PrintfNumber::fixed(lng, 6), PrintfNumber::fixed(lat, 6));
}

void ORVMapWindowController::updateMapLat(double lat, double lng)
{
    _lastScript = mapScript(lat, lng);
    _mapPage->evaluate(_lastScript);
}

#include "moc_ORVMapWindowController.cpp"
