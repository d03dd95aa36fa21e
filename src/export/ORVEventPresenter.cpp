/*
 * Wires the event navigator to the main window. Clicks on the two event buttons and the N and P
 * shortcuts call the navigator's previous and next; the threshold box sends the user's value to
 * the navigator and is refreshed whenever the navigator reports new thresholds; each new set of
 * marks goes to the graph and to both position sliders. The presenter is a child of the navigator
 * and goes when it does.
 */
#include "export/ORVEventPresenter.h"

#include "export/ORVEventControls.h"
#include "export/ORVEventNavigator.h"
#include "export/ORVSliderEventMarks.h"
#include "export/ORVThresholdSpinBox.h"
#include "player/GraphView.h"
#include "player/ORVMainWindowView.h"
#include "widgets/TKImageButton.h"

#include <QShortcut>

ORVEventPresenter::ORVEventPresenter(ORVEventNavigator *navigator, ORVMainWindowView *view,
                                     QWidget *window)
    : QObject(navigator), _sliderMarks(new ORVSliderEventMarks(view->_videoPositionSlider)),
      _fullScreenSliderMarks(new ORVSliderEventMarks(view->_videoPositionSliderForFullScreen))
{
    ORVEventControls *controls = view->_eventControls;
    // buttons and keys -> navigator
    connect(controls->previousButton(), &QAbstractButton::clicked, navigator,
            &ORVEventNavigator::previous);
    connect(controls->nextButton(), &QAbstractButton::clicked, navigator, &ORVEventNavigator::next);
    auto *nextKey = new QShortcut(QKeySequence(Qt::Key_N), window);
    connect(nextKey, &QShortcut::activated, navigator, &ORVEventNavigator::next);
    auto *previousKey = new QShortcut(QKeySequence(Qt::Key_P), window);
    connect(previousKey, &QShortcut::activated, navigator, &ORVEventNavigator::previous);

    // threshold box <-> navigator: the box shows the base thresholds at its
    // lowest value; what the user picks goes to the navigator.
    ORVThresholdSpinBox *box = controls->thresholdBox();
    // Set once here, since thresholdsChanged reports only later changes.
    box->setBaseThresholds(navigator->baseThresholds());
    connect(box, &ORVThresholdSpinBox::userThresholdChanged, navigator,
            &ORVEventNavigator::setUserThreshold);
    connect(navigator, &ORVEventNavigator::thresholdsChanged, box,
            [box, navigator] { box->setBaseThresholds(navigator->baseThresholds()); });

    // navigator -> marks
    GraphView *graph = view->_graphView;
    connect(navigator, &ORVEventNavigator::marksChanged, this,
            [this, graph](const EventMarks &marks) {
                graph->setEventMarks(marks);
                _sliderMarks->setMarks(marks);
                _fullScreenSliderMarks->setMarks(marks);
            });
}

#include "moc_ORVEventPresenter.cpp"
