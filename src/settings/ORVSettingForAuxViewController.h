#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

#include <array>

class ORVSegmentedControl;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class SMDoubleSlider;
class ZizSliderAxisView;

// Page 3 of the settings window: the card's split between always, motion and
// event recordings, motion detection, night exposure, mains frequency,
// recording length and the recorder's Wi-Fi.
//
// The split is one two-knob slider: always = low knob, motion = the distance
// between the knobs, event = the rest up to 100. ratioLoValue and ratioHiValue
// are the knob positions; they follow the slider's objectLoValue and
// objectHiValue, and every change of either moves the knobs and rewrites the
// three share texts (updateRatio).
class ORVSettingForAuxViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
    Q_PROPERTY(
        double ratioLoValue READ ratioLoValue WRITE setRatioLoValue NOTIFY ratioLoValueChanged)
    Q_PROPERTY(
        double ratioHiValue READ ratioHiValue WRITE setRatioHiValue NOTIFY ratioHiValueChanged)

public:
    explicit ORVSettingForAuxViewController(QWidget *parent = nullptr);

    bool populate() override;
    std::optional<QString> validateUserInput() override;

    void displayFileData() override;
    void updateRatio();
    void clickUseMotionChk();

    double ratioLoValue() const { return m_ratioLoValue; }
    double ratioHiValue() const { return m_ratioHiValue; }
    void setRatioLoValue(double value);
    void setRatioHiValue(double value);

    static constexpr int kMinimumSsidLength = 5;
    static constexpr int kMinimumPasswordLength = 8;
    // The bytes the record holds for the network name and for the password.
    static constexpr int kWifiTextBytes = int(std::tuple_size_v<decltype(_FILEDATA::wifi_ssid)>);
    // 8 + 20 × (w + 32) / 22 = w − 6: tick 20 of the scale under the centre
    // of a knob (12 wide) at 100.
    static constexpr int kSliderWidth = 474;

    SMDoubleSlider *sdRatioSlider() const { return m_sdRatioSlider; }
    ZizSliderAxisView *sdRatioSliderAxisView() const { return m_sdRatioSliderAxisView; }
    QLabel *alwaysField() const { return m_alwaysField; }
    QLabel *motionField() const { return m_motionField; }
    QLabel *eventField() const { return m_eventField; }
    QLabel *sdcardCapacityWarningLabel() const { return m_sdcardCapacityWarningLabel; }
    QCheckBox *useMotionChk() const { return m_useMotionChk; }
    ORVSegmentedControl *FHDSensitivitySeg() const { return m_FHDSensitivitySeg; }
    ORVSegmentedControl *dayTimeAESeg() const { return m_dayTimeAESeg; }
    ORVSegmentedControl *gammaSeg() const { return m_gammaSeg; }
    QLineEdit *ssidLabel() const { return m_ssidLabel; }
    QLineEdit *passwordLabel() const { return m_passwordLabel; }
    QComboBox *wifiChannelCombo() const { return m_wifiChannelCombo; }
    ORVSegmentedControl *recordingLengthSeg() const { return m_recordingLengthSeg; }

Q_SIGNALS:
    void ratioLoValueChanged(double value);
    void ratioHiValueChanged(double value);

private:
    QGroupBox *buildCapacityBox();
    QGroupBox *buildMotionBox();
    QGroupBox *buildRecordingLengthBox();
    QGroupBox *buildWifiBox();
    // The three shares of the knobs as whole percentages.
    struct Shares
    {
        qint64 always = 0;
        qint64 motion = 0;
        qint64 event = 0;
    };
    Shares shares() const;
    // The first failed Wi-Fi check as the text to show, nothing when both pass.
    std::optional<QString> wifiMessage() const;

    double m_ratioLoValue = 0;
    double m_ratioHiValue = 0;

    SMDoubleSlider *m_sdRatioSlider;
    ZizSliderAxisView *m_sdRatioSliderAxisView;
    QLabel *m_alwaysField;
    QLabel *m_motionField;
    QLabel *m_eventField;
    QLabel *m_sdcardCapacityWarningLabel;
    QCheckBox *m_useMotionChk;
    ORVSegmentedControl *m_FHDSensitivitySeg;
    ORVSegmentedControl *m_dayTimeAESeg;
    ORVSegmentedControl *m_gammaSeg;
    ORVSegmentedControl *m_recordingLengthSeg;
    QLineEdit *m_ssidLabel;
    QLineEdit *m_passwordLabel;
    QComboBox *m_wifiChannelCombo;
};
