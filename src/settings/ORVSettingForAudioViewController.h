#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

#include <array>
#include <cstdint>

class ORVSegmentedControl;
class QButtonGroup;
class QCheckBox;
class QRadioButton;

// Page 4 of the settings window: voice recording and guidance, their levels,
// the hourly notice and the guidance language.
class ORVSettingForAudioViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForAudioViewController(QWidget *parent = nullptr);

    bool populate() override;
    std::optional<QString> validateUserInput() override { return std::nullopt; }

    void displayFileData() override;

    // The recording and guidance boxes and the two language controls write
    // the record as soon as the user clicks them; the rest waits for populate.
    void clickVoiceRecordingChk();
    void clickVoiceGuidanceChk();
    void voiceLangMatrixSelected();
    void malaysiaRadioSelected();
    // The level controls follow the record's switches, not the check boxes.
    void updateVoiceRecordingUI();
    void updateVoiceGuidanceUI();

    QCheckBox *useVoiceRecordingChk() const { return m_useVoiceRecordingChk; }
    ORVSegmentedControl *micSeg() const { return m_micSeg; }
    QCheckBox *useVoiceGuidanceChk() const { return m_useVoiceGuidanceChk; }
    QCheckBox *useEveryHourNoticeChk() const { return m_useEveryHourNoticeChk; }
    ORVSegmentedControl *speakerSeg() const { return m_speakerSeg; }
    // The language cells; a cell's id is its index in the record.
    QButtonGroup *voiceLangRadio() const { return m_voiceLangRadio; }
    QRadioButton *malaysiaRadio() const { return m_malaysiaRadio; }

    // The record stores a language as its cell index, taken row by row, so
    // the grid's shape does not change what is stored.
    static constexpr int kVoiceLangCells = 20;
    static constexpr int kVoiceLangColumns = 4;
    // The language of the separate button, after the grid's cells.
    static constexpr std::uint32_t kMalaysiaIndex = 20;

private:
    QCheckBox *m_useVoiceRecordingChk;
    ORVSegmentedControl *m_micSeg;
    QCheckBox *m_useVoiceGuidanceChk;
    QCheckBox *m_useEveryHourNoticeChk;
    ORVSegmentedControl *m_speakerSeg;
    QButtonGroup *m_voiceLangRadio;
    QRadioButton *m_malaysiaRadio;
};
