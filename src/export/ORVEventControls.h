#pragma once

#include <QObject>

class QLabel;
class QWidget;
class ORVThresholdSpinBox;
class TKImageButton;

// The main window's event controls, made here and placed by the window's
// layout: the buttons to the previous and next event (P and N) and the
// impact threshold with its caption.
class ORVEventControls : public QObject
{
    Q_OBJECT
public:
    // The buttons go into buttonParent, the threshold into thresholdParent.
    ORVEventControls(QWidget *buttonParent, QWidget *thresholdParent);

    TKImageButton *previousButton() const { return _previousButton; }
    TKImageButton *nextButton() const { return _nextButton; }
    QLabel *thresholdCaption() const { return _thresholdCaption; }
    ORVThresholdSpinBox *thresholdBox() const { return _thresholdBox; }

private:
    TKImageButton *_previousButton;
    TKImageButton *_nextButton;
    QLabel *_thresholdCaption;
    ORVThresholdSpinBox *_thresholdBox;
};
