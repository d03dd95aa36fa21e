#include "export/ORVEventControls.h"

#include "export/ORVThresholdSpinBox.h"
#include "widgets/TKImageButton.h"

#include <QLabel>

namespace {

TKImageButton *eventButton(const QString &image, const QString &toolTip, QWidget *parent)
{
    const QSize size(30, 30);
    auto *button = new TKImageButton(image, parent);
    button->setToolTip(toolTip);
    button->setImageSize(size);
    button->setFixedSize(size);
    return button;
}

} // namespace

ORVEventControls::ORVEventControls(QWidget *buttonParent, QWidget *thresholdParent)
    : QObject(buttonParent)
{
    _previousButton = eventButton(QStringLiteral("event_previous"),
                                  //% "Previous event: G-sensor impact or event recording (P)"
                                  qtTrId("main.event_previous"), buttonParent);
    _nextButton = eventButton(QStringLiteral("event_next"),
                              //% "Next event: G-sensor impact or event recording (N)"
                              qtTrId("main.event_next"), buttonParent);
    //% "Impact"
    _thresholdCaption = new QLabel(qtTrId("main.impact_threshold"), thresholdParent);
    _thresholdCaption->setObjectName(QStringLiteral("caption"));
    _thresholdBox = new ORVThresholdSpinBox(thresholdParent);
    _thresholdBox->setObjectName(QStringLiteral("impactThreshold"));
    _thresholdBox->setFocusPolicy(Qt::ClickFocus);
    // The look of the value fields beside it.
    _thresholdBox->setStyleSheet(QStringLiteral(
        "QDoubleSpinBox { background: #111418; color: #e6e9ee; border: 1px solid #2c323a;"
        " border-radius: 3px; padding: 1px 0px; font-size: 11px;"
        " selection-background-color: #2f6fae; }"));
    //% "The G-sensor departure from the running baseline that counts as an impact. "
    //% "The lowest setting uses the thresholds of the card's settings (X/Y/Z); any other "
    //% "value applies to all three axes."
    const QString tip = qtTrId("main.impact_threshold.tip");
    _thresholdBox->setToolTip(tip);
    _thresholdCaption->setToolTip(tip);
}

#include "moc_ORVEventControls.cpp"
