/*
 * Declares the GPS settings page, a widget that is also a settings-controller delegate. The window
 * gives it the record, calls displayFileData to fill the controls and populate to write them back.
 * The accessors expose the child controls, which the constructor creates with the page as parent,
 * so they are deleted with it.
 */
#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QStringList>
#include <QWidget>

class ORVSegmentedControl;
class QCheckBox;
class QComboBox;

// Page 2 of the settings window: what depends on the GPS receiver. Every
// control maps one to one onto a field of the record, by index.
class ORVSettingForGpsViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForGpsViewController(QWidget *parent = nullptr);

    bool populate() override;
    // Every control offers fixed choices, so there is never a message.
    std::optional<QString> validateUserInput() override { return std::nullopt; }

    void displayFileData() override;

    ORVSegmentedControl *drivingDaySeg() const { return m_drivingDaySeg; }
    ORVSegmentedControl *speedDisplayUnitSeg() const { return m_speedDisplayUnitSeg; }
    QComboBox *timeGmtCombo() const { return m_timeGmtCombo; }
    QCheckBox *summerTimeChk() const { return m_summerTimeChk; }
    ORVSegmentedControl *osdSpeedDisplaySeg() const { return m_osdSpeedDisplaySeg; }
    ORVSegmentedControl *saveDurationSeg() const { return m_saveDurationSeg; }
    ORVSegmentedControl *nightTimeSeg() const { return m_nightTimeSeg; }

private:
    ORVSegmentedControl *m_drivingDaySeg;
    ORVSegmentedControl *m_speedDisplayUnitSeg;
    QComboBox *m_timeGmtCombo;
    QCheckBox *m_summerTimeChk;
    ORVSegmentedControl *m_osdSpeedDisplaySeg;
    ORVSegmentedControl *m_saveDurationSeg;
    ORVSegmentedControl *m_nightTimeSeg;
};
