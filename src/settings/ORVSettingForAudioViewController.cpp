#include "settings/ORVSettingForAudioViewController.h"

#include "settings/ORVSegmentedControl.h"
#include "settings/SettingChoices.h"
#include "settings/SettingPageParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using SettingPage::box;

namespace {

// The cell titles in index order: the recorder knows its languages by these
// numbers, so the order is fixed.
QStringList voiceLangTitles()
{
    return {
        //% "Korean"
        qtTrId("Korean"),
        //% "English"
        qtTrId("English"),
        //% "French"
        qtTrId("French"),
        //% "Spanish (Spain)"
        qtTrId("Spanish.Europe"),
        //% "Arabic"
        qtTrId("Arabic"),
        //% "Chinese"
        qtTrId("Chinese"),
        //% "Russian"
        qtTrId("Russian"),
        //% "Japanese"
        qtTrId("Japanese"),
        //% "Thai"
        qtTrId("Thai"),
        //% "Bahasa Indonesia"
        qtTrId("BahasaIndonesia"),
        //% "Vietnamese"
        qtTrId("Vietnamese"),
        //% "Mongolian"
        qtTrId("Mongolian"),
        //% "Spanish (Latin America)"
        qtTrId("Spanish.SouthAmerica"),
        //% "German"
        qtTrId("German"),
        //% "Turkish"
        qtTrId("Turkish"),
        //% "Italian"
        qtTrId("Italian"),
        //% "Hindi"
        qtTrId("Hindi"),
        //% "Cantonese"
        qtTrId("Cantonese"),
        //% "Czech"
        qtTrId("Czech"),
        //% "Portuguese"
        qtTrId("Portuguese"),
    };
}

QStringList volumeLabels()
{
    //% "quiet"
    const QString down = qtTrId("setting.aux.volume_down");
    //% "loud"
    const QString up = qtTrId("setting.aux.volume_up");
    return {QStringLiteral("1(%1)").arg(down), QStringLiteral("2"),
            QStringLiteral("3(%1)").arg(up)};
}

// An exclusive group never lets its last checked button go; lift that for a
// moment so that "no language" can be shown.
void clearSelection(QButtonGroup *group)
{
    group->setExclusive(false);
    const auto buttons = group->buttons();
    for (QAbstractButton *button : buttons)
        button->setChecked(false);
    group->setExclusive(true);
}

// A lone radio button would turn off when clicked a second time; in a group
// of its own it stays on like any chosen cell, and can be cleared the same way.
void setRadioChecked(QRadioButton *radio, bool checked)
{
    if (checked)
        radio->setChecked(true);
    else if (QButtonGroup *group = radio->group())
        clearSelection(group);
}

} // namespace

ORVSettingForAudioViewController::ORVSettingForAudioViewController(QWidget *parent)
    : QWidget(parent),
      //% "Record sound with the video"
      m_useVoiceRecordingChk(new QCheckBox(qtTrId("setting.aux.enable_voice_recording"), this)),
      m_micSeg(new ORVSegmentedControl(this)),
      //% "Voice guidance on"
      m_useVoiceGuidanceChk(new QCheckBox(qtTrId("setting.aux.enable_voice_guidance"), this)),
      //% "Notice every hour"
      m_useEveryHourNoticeChk(new QCheckBox(qtTrId("setting.aux.enable_hourly_alarm"), this)),
      m_speakerSeg(new ORVSegmentedControl(this)), m_voiceLangRadio(new QButtonGroup(this)),
      m_malaysiaRadio(new QRadioButton(QStringLiteral("Malaysia"), this))
{
    //% "Audio"
    setWindowTitle(qtTrId("setting.audio"));
    m_micSeg->setLabels(volumeLabels());
    m_speakerSeg->setLabels(volumeLabels());

    //% "Microphone level"
    QGroupBox *boxOfMicVolume = box(qtTrId("setting.aux.mic_volume"), nullptr, this);
    boxOfMicVolume->layout()->addWidget(m_micSeg);
    //% "Recording"
    QGroupBox *boxOfMic = box(qtTrId("setting.aux.record_settings"), nullptr, this);
    auto *micLayout = static_cast<QVBoxLayout *>(boxOfMic->layout());
    micLayout->addWidget(m_useVoiceRecordingChk);
    // The two level boxes sit level with each other at the foot of their boxes.
    micLayout->addStretch(1);
    micLayout->addWidget(boxOfMicVolume);

    //% "Speaker"
    const QString speaker = qtTrId("setting.aux.speaker_volume");
    QGroupBox *boxOfSpeakerVolume = box(speaker, nullptr, this);
    boxOfSpeakerVolume->layout()->addWidget(m_speakerSeg);
    QGroupBox *boxOfSpeaker = box(speaker, nullptr, this);
    auto *speakerLayout = static_cast<QVBoxLayout *>(boxOfSpeaker->layout());
    speakerLayout->addWidget(m_useVoiceGuidanceChk);
    speakerLayout->addWidget(m_useEveryHourNoticeChk);
    speakerLayout->addStretch(1);
    speakerLayout->addWidget(boxOfSpeakerVolume);

    //% "Voice guidance language"
    QGroupBox *boxOfVoiceLang =
        box(qtTrId("setting.aux.voice_guidance_lang_setting"), nullptr, this);
    QFont langFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    langFont.setPointSize(12);
    auto *langGrid = new QGridLayout;
    langGrid->setHorizontalSpacing(24);
    const QStringList titles = voiceLangTitles();
    for (int i = 0; i < kVoiceLangCells; ++i) {
        auto *cell = new QRadioButton(titles[i], boxOfVoiceLang);
        cell->setFont(langFont);
        m_voiceLangRadio->addButton(cell, i);
        langGrid->addWidget(cell, i / kVoiceLangColumns, i % kVoiceLangColumns);
    }
    m_voiceLangRadio->setExclusive(true);
    // Not one of the grid's cells, but its index follows theirs, and so does
    // its place: the first column of the row after the grid.
    m_malaysiaRadio->setFont(langFont);
    (new QButtonGroup(this))->addButton(m_malaysiaRadio);
    langGrid->addWidget(m_malaysiaRadio, int(kMalaysiaIndex) / kVoiceLangColumns,
                        int(kMalaysiaIndex) % kVoiceLangColumns);
    for (int column = 0; column < kVoiceLangColumns; ++column)
        langGrid->setColumnStretch(column, 1);
    static_cast<QVBoxLayout *>(boxOfVoiceLang->layout())->addLayout(langGrid);

    connect(m_useVoiceRecordingChk, &QCheckBox::clicked, this,
            &ORVSettingForAudioViewController::clickVoiceRecordingChk);
    connect(m_useVoiceGuidanceChk, &QCheckBox::clicked, this,
            &ORVSettingForAudioViewController::clickVoiceGuidanceChk);
    connect(m_voiceLangRadio, &QButtonGroup::idClicked, this,
            &ORVSettingForAudioViewController::voiceLangMatrixSelected);
    connect(m_malaysiaRadio, &QRadioButton::clicked, this,
            &ORVSettingForAudioViewController::malaysiaRadioSelected);

    auto *row = new QHBoxLayout;
    row->addWidget(boxOfMic, 1);
    row->addWidget(boxOfSpeaker, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(boxOfVoiceLang);
    layout->addStretch(1);
}

void ORVSettingForAudioViewController::displayFileData()
{
    if (!m_fileData)
        return;
    const _FILEDATA &d = *m_fileData;
    m_useVoiceRecordingChk->setChecked(d.audio_mux_enable != 0);
    // 0 and anything above 3 select no segment.
    m_micSeg->setSelectedSegment(qint64(d.aud_input_vol) - 1);
    m_useVoiceGuidanceChk->setChecked(d.voiceEnable != 0);
    m_useEveryHourNoticeChk->setChecked(d.alarm_ontime_flag != 0);
    // A volume above the loudest segment leaves the control as it was, which
    // on a freshly made page is no segment at all.
    if (const int s = SettingChoices::speakerSegment(d.aud_output_vol); s >= 0)
        m_speakerSeg->setSelectedSegment(s);

    if (d.Brightness1 == kMalaysiaIndex) {
        clearSelection(m_voiceLangRadio);
        setRadioChecked(m_malaysiaRadio, true);
    } else {
        setRadioChecked(m_malaysiaRadio, false);
        if (QAbstractButton *cell = d.Brightness1 < std::uint32_t(kVoiceLangCells)
                                        ? m_voiceLangRadio->button(int(d.Brightness1))
                                        : nullptr)
            cell->setChecked(true);
        else
            clearSelection(m_voiceLangRadio);
    }

    updateVoiceRecordingUI();
    updateVoiceGuidanceUI();
}

bool ORVSettingForAudioViewController::populate()
{
    if (!m_fileData)
        return false;
    _FILEDATA &d = *m_fileData;
    d.audio_mux_enable = m_useVoiceRecordingChk->isChecked() ? 1 : 0;
    // A control that shows nothing for its stored value leaves the field as
    // the recorder wrote it.
    if (const int s = m_micSeg->selectedSegment(); s >= 0)
        d.aud_input_vol = std::uint32_t(s) + 1;
    d.voiceEnable = m_useVoiceGuidanceChk->isChecked() ? 1 : 0;
    d.alarm_ontime_flag = m_useEveryHourNoticeChk->isChecked() ? 1 : 0;
    if (const int s = m_speakerSeg->selectedSegment(); s >= 0)
        d.aud_output_vol = SettingChoices::kSpeakerVolumes[std::size_t(s)];
    if (d.Brightness1 != kMalaysiaIndex) {
        if (const int cell = m_voiceLangRadio->checkedId(); cell >= 0)
            d.Brightness1 = std::uint32_t(cell);
    }
    return true;
}

void ORVSettingForAudioViewController::clickVoiceRecordingChk()
{
    if (m_fileData)
        m_fileData->audio_mux_enable = m_useVoiceRecordingChk->isChecked() ? 1 : 0;
    updateVoiceRecordingUI();
}

void ORVSettingForAudioViewController::clickVoiceGuidanceChk()
{
    if (m_fileData)
        m_fileData->voiceEnable = m_useVoiceGuidanceChk->isChecked() ? 1 : 0;
    updateVoiceGuidanceUI();
}

void ORVSettingForAudioViewController::voiceLangMatrixSelected()
{
    const int cell = m_voiceLangRadio->checkedId();
    if (cell < 0)
        return;
    setRadioChecked(m_malaysiaRadio, false);
    if (m_fileData)
        m_fileData->Brightness1 = std::uint32_t(cell);
}

void ORVSettingForAudioViewController::malaysiaRadioSelected()
{
    if (!m_malaysiaRadio->isChecked())
        return;
    clearSelection(m_voiceLangRadio);
    if (m_fileData)
        m_fileData->Brightness1 = kMalaysiaIndex;
}

void ORVSettingForAudioViewController::updateVoiceRecordingUI()
{
    if (m_fileData)
        m_micSeg->setEnabled(m_fileData->audio_mux_enable != 0);
}

void ORVSettingForAudioViewController::updateVoiceGuidanceUI()
{
    if (m_fileData)
        m_speakerSeg->setEnabled(m_fileData->voiceEnable != 0);
}

#include "moc_ORVSettingForAudioViewController.cpp"
