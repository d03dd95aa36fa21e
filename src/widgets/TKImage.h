#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

class QPainter;

// The window's artwork, compiled in as SVG under ":/images/". Names are the
// ones the window uses ("record_p.png", "icon_play_n"); an extension is ignored.
class TKImage
{
public:
    static QString resourcePath(const QString &name);
    static bool exists(const QString &name);
    // Drawn to fit inside rect, keeping its proportions, centred.
    static void paint(QPainter *painter, const QString &name, const QRectF &rect);
    // Drawn to fill rect exactly (frames and backgrounds that stretch).
    static void paintStretched(QPainter *painter, const QString &name, const QRectF &rect);
    static QPixmap pixmap(const QString &name, const QSize &size);
    static QIcon icon(const QString &name);
};
