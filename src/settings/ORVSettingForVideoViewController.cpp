#include "settings/ORVSettingForVideoViewController.h"

#include "settings/ORVSegmentedControl.h"
#include "settings/SettingChoices.h"
#include "settings/SettingPageParts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using SettingPage::guideLabel;
using SettingPage::storeSegment;

ORVSettingForVideoViewController::ORVSettingForVideoViewController(QWidget *parent)
    : QWidget(parent), m_videoEncodingBitrate(new ORVSegmentedControl(this)),
      m_videoResolution(new ORVSegmentedControl(this)),
      m_videoFrameRate(new ORVSegmentedControl(this)),
      m_videoBrightness(new ORVSegmentedControl(this)),
      m_videoSharpness(new ORVSegmentedControl(this)),
      m_videoNoisefilter(new ORVSegmentedControl(this))
{
    //% "Video"
    setWindowTitle(qtTrId("setting.video"));
    //% "default"
    const QString mark = qtTrId("default");

    m_videoEncodingBitrate->setLabels({
        //% "Normal"
        qtTrId("setting.video.quality_normal"),
        //% "High"
        qtTrId("setting.video.quality_high"),
        //% "Highest"
        qtTrId("setting.video.quality_highest"),
    });
    m_videoResolution->setLabels({
        //% "1920 × 1080"
        qtTrId("setting.video.resolution_1080p"),
        //% "1280 × 720"
        qtTrId("setting.video.resolution_720p"),
    });
    m_videoFrameRate->setLabels({
        //% "24 fps"
        qtTrId("setting.video.frame_rate_24"),
        //% "30 fps"
        qtTrId("setting.video.frame_rate_30"),
    });
    m_videoBrightness->setLabels({QStringLiteral("1"), QStringLiteral("2(%1)").arg(mark),
                                  QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    m_videoSharpness->setLabels({QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3(%1)").arg(mark), QStringLiteral("4"),
                                 QStringLiteral("5")});
    m_videoNoisefilter->setLabels({QStringLiteral("1"), QStringLiteral("2(%1)").arg(mark),
                                   QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});

    //% "Recording quality"
    auto *boxOfVideoQuality = new QGroupBox(qtTrId("setting.video.quality"), this);
    auto *qualityLayout = new QVBoxLayout(boxOfVideoQuality);
    qualityLayout->addWidget(m_videoEncodingBitrate);
    qualityLayout->addWidget(guideLabel(
        //% "A higher quality records more detail and fills the card sooner."
        qtTrId("setting.video.bitrate_guide"), boxOfVideoQuality));

    //% "Resolution"
    auto *boxOfVideoResolution = new QGroupBox(qtTrId("setting.video.resolution"), this);
    auto *resolutionLayout = new QVBoxLayout(boxOfVideoResolution);
    resolutionLayout->addWidget(m_videoResolution);
    // The page never writes the resolution back (the recorder chooses it), so
    // the control only shows it: a live control would let a change look saved.
    m_videoResolution->setEnabled(false);
    m_resolutionNote = guideLabel(
        //% "The recorder sets the resolution itself; it cannot be changed here."
        qtTrId("setting.video.resolution_fixed"), boxOfVideoResolution);
    resolutionLayout->addWidget(m_resolutionNote);

    //% "Frame rate"
    auto *boxOfVideoFrameRate = new QGroupBox(qtTrId("setting.video.frame_rate"), this);
    (new QVBoxLayout(boxOfVideoFrameRate))->addWidget(m_videoFrameRate);

    //% "Picture"
    auto *boxOfVideoSetting = new QGroupBox(qtTrId("setting.video.video_setting"), this);
    auto *pictureLayout = new QFormLayout(boxOfVideoSetting);
    //% "Brightness"
    pictureLayout->addRow(qtTrId("brightness"), m_videoBrightness);
    //% "Sharpness"
    pictureLayout->addRow(qtTrId("sharpness"), m_videoSharpness);
    //% "Noise filter"
    pictureLayout->addRow(qtTrId("noisefilter"), m_videoNoisefilter);
    pictureLayout->addRow(guideLabel(
        //% "With a polarising (CPL) filter on the lens, choose a higher brightness."
        qtTrId("setting.video.cpl_filter_use"), boxOfVideoSetting));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxOfVideoQuality);
    layout->addWidget(boxOfVideoResolution);
    layout->addWidget(boxOfVideoFrameRate);
    layout->addWidget(boxOfVideoSetting);
    layout->addStretch(1);
}

void ORVSettingForVideoViewController::displayFileData()
{
    if (!m_fileData)
        return;
    _FILEDATA &d = *m_fileData;
    m_videoEncodingBitrate->setSelectedSegment(qint64(d.vid_enc_bitrate));
    m_videoResolution->setSelectedSegment(qint64(d.vid_enc_res));
    // The recorder records at 24 or 30 frames per second only; anything else
    // is taken as 30 and corrected in the record at once.
    const std::uint32_t fps = d.vid_framerate / 256;
    if (fps != 24 && fps != 30)
        d.vid_framerate = SettingChoices::kFrameRate30;
    m_videoFrameRate->setSelectedSegment(d.vid_framerate / 256 == 24 ? 0 : 1);
    // Values outside the scale select no segment.
    const qint64 brightness = qint64(d.vid_brightness) - qint64(SettingChoices::kBrightnessBase);
    m_videoBrightness->setSelectedSegment(
        brightness < 0 ? -1 : brightness / SettingChoices::kBrightnessStep);
    m_videoSharpness->setSelectedSegment(qint64(d.vid_sharpness) - 1);
    m_videoNoisefilter->setSelectedSegment(qint64(d.vid_hue) - 1);
}

bool ORVSettingForVideoViewController::populate()
{
    if (!m_fileData)
        return false;
    _FILEDATA &d = *m_fileData;
    // A control that shows no segment (its stored value was outside the
    // scale) leaves its field as the recorder wrote it.
    storeSegment(m_videoEncodingBitrate, &d.vid_enc_bitrate);
    d.vid_framerate = m_videoFrameRate->selectedSegment() == 0 ? SettingChoices::kFrameRate24
                                                               : SettingChoices::kFrameRate30;
    if (const int s = m_videoBrightness->selectedSegment(); s >= 0)
        d.vid_brightness =
            SettingChoices::kBrightnessBase + SettingChoices::kBrightnessStep * std::uint32_t(s);
    if (const int s = m_videoSharpness->selectedSegment(); s >= 0)
        d.vid_sharpness = std::uint32_t(s) + 1;
    if (const int s = m_videoNoisefilter->selectedSegment(); s >= 0)
        d.vid_hue = std::uint32_t(s) + 1;
    return true;
}

#include "moc_ORVSettingForVideoViewController.cpp"
