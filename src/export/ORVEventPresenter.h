#pragma once

#include <QObject>

class ORVEventNavigator;
class ORVMainWindowView;
class ORVSliderEventMarks;
class QWidget;

// Connects the event navigator to the main window: the event buttons and the
// N and P keys, the threshold box, and the marks on the graph and on both
// position sliders.
class ORVEventPresenter : public QObject
{
    Q_OBJECT
public:
    // The keys work anywhere in `window`.
    ORVEventPresenter(ORVEventNavigator *navigator, ORVMainWindowView *view, QWidget *window);

    ORVSliderEventMarks *sliderMarks() const { return _sliderMarks; }
    ORVSliderEventMarks *fullScreenSliderMarks() const { return _fullScreenSliderMarks; }

private:
    ORVSliderEventMarks *_sliderMarks;
    ORVSliderEventMarks *_fullScreenSliderMarks;
};
