/*
 * Declares the basic settings page, a QWidget that is also an ORVSettingControllerDelegate and
 * overrides displayFileData, validateUserInput and populate to move values between its controls
 * and the shared record. Public getters expose each control, and the g-sensor and power methods
 * recompute enabled states and field texts after loading or clicks.
 */
#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

#include <array>

class ORVCarNumberTextField;
class ORVSegmentedControl;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Page 1 of the settings window: standby time, impact sensitivity while driving
// and parked, security LED, high-temperature safety mode, cable voltage loss,
// video out, car number and power cut-off.
class ORVSettingForBasicViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForBasicViewController(QWidget *parent = nullptr);

    // Returns false and writes nothing when there is no record or when validateUserInput reports a
    // message.
    bool populate() override;
    std::optional<QString> validateUserInput() override;

    void displayFileData() override;
    void changeGsensorEnable();
    void updateGsensorThreshold();
    // Greys out the voltage and timer combos and sets the external-power box from the record's
    // flag; does nothing without a record.
    void updatePowerUI();

    ORVSegmentedControl *standbyTimeSeg() const { return m_standbyTimeSeg; }
    QCheckBox *gsensorEnableChk() const { return m_gsensorEnableChk; }
    ORVSegmentedControl *gsensorSensitivityDrivingSeg() const { return m_drivingSeg; }
    ORVSegmentedControl *gsensorSensitivityParkingSeg() const { return m_parkingSeg; }
    // X, Y, Z.
    const std::array<QLineEdit *, 3> &drivingFields() const { return m_drivingFields; }
    const std::array<QLineEdit *, 3> &parkingFields() const { return m_parkingFields; }
    QCheckBox *ledOffChk() const { return m_ledOffChk; }
    QCheckBox *safeTemperatureModeOnChk() const { return m_safeTemperatureModeOnChk; }
    QComboBox *cableLossCombo() const { return m_cableLossCombo; }
    ORVSegmentedControl *compositeModeSeg() const { return m_compositeModeSeg; }
    ORVCarNumberTextField *carNumberField() const { return m_carNumberField; }
    QComboBox *powerVoltageCombo() const { return m_powerVoltageCombo; }
    QComboBox *powerTimeCombo() const { return m_powerTimeCombo; }
    QCheckBox *useExternalPowerChk() const { return m_useExternalPowerChk; }

private:
    void clickUseExternalPowerChk();
    void clickSafeTemperatureModeChck();
    // Moves focus on the next pass of the event loop rather than at once.
    void focus(QWidget *control);
    QWidget *buildImpactBox(const QString &title, ORVSegmentedControl *seg,
                            const std::array<QLineEdit *, 3> &fields);

    ORVSegmentedControl *m_standbyTimeSeg;
    QCheckBox *m_gsensorEnableChk;
    ORVSegmentedControl *m_drivingSeg;
    ORVSegmentedControl *m_parkingSeg;
    // Driving X, Y and Z edits, created in the constructor; their text is what populate stores.
    std::array<QLineEdit *, 3> m_drivingFields{};
    std::array<QLineEdit *, 3> m_parkingFields{};
    QCheckBox *m_ledOffChk;
    QCheckBox *m_safeTemperatureModeOnChk;
    QComboBox *m_cableLossCombo;
    ORVSegmentedControl *m_compositeModeSeg;
    ORVCarNumberTextField *m_carNumberField;
    QComboBox *m_powerVoltageCombo;
    QComboBox *m_powerTimeCombo;
    QCheckBox *m_useExternalPowerChk;
};
