#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

class ORVMapPage;
class QWebEngineView;

// A small window that holds only the map page; the drive records page opens
// it beside the settings window and moves its map to the record chosen.
class ORVMapWindowController : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kDefaultSize{480, 400};

    // Builds the window, takes the Korean flag from the build's language
    // setting and loads the page (windowDidLoad). Not shown yet.
    explicit ORVMapWindowController(QWidget *parent = nullptr);

    void windowDidLoad();

    // Puts the window just right of `callerFrame` (the caller's frame
    // geometry, decorations included, in screen coordinates), top edges
    // level, size unchanged.
    void moveWindowRightBy(const QRect &callerFrame);
    // Evaluates setLatLag in the page, longitude first.
    void updateMapLat(double lat, double lng);

    // The placement in a frame whose y grows upward, as the recorder's tools
    // reckon it: the origin (bottom-left corner) of a window of
    // `windowHeight` standing right of `r` with its top level with r's top.
    static QPointF originRightOf(const QRectF &r, double windowHeight);
    // The same placement in screen coordinates (y grows downward): the
    // top-left corner of the window's frame.
    static QPoint topLeftRightOf(const QRect &callerFrame);
    // Where the window's frame of `frameSize` goes on a screen whose free
    // area is `available`: right of the caller when it fits there, else left
    // of it, else as far right as the screen allows; never above or below the
    // screen. A caller near the screen's right edge would otherwise push the
    // map out of sight.
    static QPoint topLeftBeside(const QRect &callerFrame, const QSize &frameSize,
                                const QRect &available);
    // "setLatLag('<lng>','<lat>')" with six decimals, whatever the locale.
    static QString mapScript(double lat, double lng);

    bool isKorean() const { return _m_bKorean; }
    QWebEngineView *mapWebView() const { return _mapWebView; }
    ORVMapPage *mapPage() const { return _mapPage; }
    // The script of the latest updateMapLat, empty before the first.
    QString lastScript() const { return _lastScript; }

private:
    bool _m_bKorean = false;
    QWebEngineView *_mapWebView;
    ORVMapPage *_mapPage;
    QString _lastScript;
};
