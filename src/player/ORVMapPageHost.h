#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

// Shows the map's browser over an ordinary placeholder widget (the map area
// of the right-hand panel), kept on its place, size and visibility.
//
// Why not inside the placeholder: a browser view renders to a texture, and
// a window holding such a widget anywhere in its tree is composed whole
// through OpenGL on every repaint (each video picture), in software on a
// machine without a GPU, which costs as much again as the decoding. So the
// browser lives in a widget tree of its own, whose window is embedded in the
// main window by a window container (QWidget::createWindowContainer): the
// main window stays a plain raster window, and the browser composes only
// itself. The container is a direct child of the top-level window, laid
// over the placeholder, so that no box of the panel becomes a native window
// (deeper down, the embedded window was placed against the top-level one).
class ORVMapPageHost : public QObject
{
    Q_OBJECT
public:
    // Follows placeholder, which must already be in its top-level window,
    // and goes with it.
    explicit ORVMapPageHost(QWidget *placeholder);
    ~ORVMapPageHost() override;

    // The top-level widget that holds the browser: give it its children
    // (with a page set, so that its window is made for OpenGL at once),
    // then call embed().
    QWidget *content() const { return _content; }
    void embed();
    // The widget in the main window that shows the browser's window.
    QWidget *container() const { return _container; }
    // The placeholder's rectangle in the top-level window's coordinates.
    QRect placeholderArea() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void followSoon();
    void watchAncestors(bool watch);

    QPointer<QWidget> _placeholder;
    QPointer<QWidget> _top;
    // Ours, outside the main window's tree; it goes before the container,
    // which would otherwise delete its window from under it.
    QWidget *_content;
    QPointer<QWidget> _container;
    bool _followPending = false;
};
