#pragma once

#include <QPoint>
#include <QWidget>

// Holds the video view. It tells when the mouse comes over the video and
// leaves it, whether or not the window is active, for controls that show
// themselves on hover.
class ORVScrollableVideoContainerView : public QWidget
{
    Q_OBJECT
public:
    explicit ORVScrollableVideoContainerView(QWidget *parent = nullptr);

    QPoint initialLocation() const { return _initialLocation; }
    void setInitialLocation(const QPoint &location) { _initialLocation = location; }

Q_SIGNALS:
    void mouseEntered();
    void mouseExited();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPoint _initialLocation;
};
