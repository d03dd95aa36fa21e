#pragma once

#include <QPointer>
#include <QWidget>

// Holds the map's browser view in a native window of its own, a direct child
// of the top-level window, laid over an ordinary placeholder widget (the map
// area of the right-hand panel) and kept on its place, size and visibility.
//
// Why not inside the placeholder: while the browser is an ordinary child,
// every repaint of the window (each video picture) composes the whole window
// through OpenGL, in software on a machine without a GPU, which costs as much
// again as the decoding. In a native window of its own the browser is
// composed on its own and the video's repaints stay plain copies. Deeper in
// the tree (a native window inside the panel) the X11 platform showed the
// browser black, so the window lies directly under the top-level one.
class ORVMapPageHost : public QWidget
{
    Q_OBJECT
public:
    // Follows placeholder, which must already be in its top-level window.
    explicit ORVMapPageHost(QWidget *placeholder);
    ~ORVMapPageHost() override;

    QWidget *placeholder() const { return _placeholder; }
    // The placeholder's rectangle in the top-level window's coordinates.
    QRect placeholderArea() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();
    void followSoon();
    void watchAncestors(bool watch);

    QPointer<QWidget> _placeholder;
    bool _followPending = false;
};
