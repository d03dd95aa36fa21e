/*
 * Maps an artwork name to an SVG resource and parses each one once into a cached renderer. It
 * draws the image either fitted and centred or stretched, and builds pixmaps and icons from the
 * same lookup.
 */
#include "widgets/TKImage.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

#include <memory>

namespace {
// Parsed once per image; all drawing is on the GUI thread.
QSvgRenderer *renderer(const QString &name)
{
    static QHash<QString, std::shared_ptr<QSvgRenderer>> cache;
    const QString path = TKImage::resourcePath(name);
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, std::make_shared<QSvgRenderer>(path));
    return it.value()->isValid() ? it.value().get() : nullptr;
}
} // namespace

QString TKImage::resourcePath(const QString &name)
{
    // completeBaseName drops the directory and the last extension, so "record_p.png" becomes
    // ":/images/record_p.svg".
    return QStringLiteral(":/images/%1.svg").arg(QFileInfo(name).completeBaseName());
}

bool TKImage::exists(const QString &name)
{
    return QFileInfo::exists(resourcePath(name));
}

void TKImage::paint(QPainter *painter, const QString &name, const QRectF &rect)
{
    QSvgRenderer *svg = renderer(name);
    if (!svg)
        return; // a missing image simply shows nothing
    QSizeF size = svg->defaultSize();
    // The image is scaled with its aspect ratio kept: a 100x50 image in a 40x40 rect becomes
    // 40x20, and the next line centres it.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    svg->render(painter, QRectF(rect.center() - QPointF(size.width(), size.height()) / 2, size));
}

void TKImage::paintStretched(QPainter *painter, const QString &name, const QRectF &rect)
{
    if (QSvgRenderer *svg = renderer(name))
        svg->render(painter, rect);
}

QPixmap TKImage::pixmap(const QString &name, const QSize &size)
{
    QPixmap pixmap(size);
    // The pixmap is filled transparent first, so the area the image does not cover stays clear.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(&painter, name, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

QIcon TKImage::icon(const QString &name)
{
    return exists(name) ? QIcon(resourcePath(name)) : QIcon();
}
