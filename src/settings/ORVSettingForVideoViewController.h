/*
 * Declares the video settings page, a widget and settings-controller delegate. The window fills it
 * with displayFileData and reads it back with populate; validateUserInput always returns nothing
 * because every input is a fixed choice. The accessors hand out the child controls, including the
 * disabled resolution control and the note that explains it.
 */
#pragma once

#include "settings/ORVSettingControllerDelegate.h"

#include <QWidget>

class ORVSegmentedControl;
class QGroupBox;
class QLabel;

// Page 0 of the settings window: encoding quality, resolution (shown only),
// frame rate, brightness, sharpness and noise filter.
class ORVSettingForVideoViewController : public QWidget, public ORVSettingControllerDelegate
{
    Q_OBJECT
public:
    explicit ORVSettingForVideoViewController(QWidget *parent = nullptr);

    bool populate() override;
    std::optional<QString> validateUserInput() override { return std::nullopt; }

    void displayFileData() override;

    ORVSegmentedControl *videoEncodingBitrate() const { return m_videoEncodingBitrate; }
    // Shows the stored resolution; read-only, with resolutionNote saying why.
    ORVSegmentedControl *videoResolution() const { return m_videoResolution; }
    QLabel *resolutionNote() const { return m_resolutionNote; }
    ORVSegmentedControl *videoFrameRate() const { return m_videoFrameRate; }
    ORVSegmentedControl *videoBrightness() const { return m_videoBrightness; }
    ORVSegmentedControl *videoSharpness() const { return m_videoSharpness; }
    ORVSegmentedControl *videoNoisefilter() const { return m_videoNoisefilter; }

private:
    ORVSegmentedControl *m_videoEncodingBitrate;
    ORVSegmentedControl *m_videoResolution;
    ORVSegmentedControl *m_videoFrameRate;
    ORVSegmentedControl *m_videoBrightness;
    ORVSegmentedControl *m_videoSharpness;
    ORVSegmentedControl *m_videoNoisefilter;
    // Assigned in the constructor from guideLabel; null only before that.
    QLabel *m_resolutionNote = nullptr;
};
