/*
 * Builds the GPS settings page and moves values between its controls and the settings record. The
 * constructor fills each control's choices and lays them out in group boxes. displayFileData
 * copies the record into the controls, and populate copies them back; both do nothing until the
 * record pointer inherited from the delegate is set. A choice's position is the value kept in the
 * record, so label order and record values must stay aligned.
 */
#include "settings/ORVSettingForGpsViewController.h"

#include "settings/ORVSegmentedControl.h"
#include "settings/SettingChoices.h"
#include "settings/SettingPageParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using SettingPage::box;
using SettingPage::guideLabel;
using SettingPage::storeSegment;

namespace {

// Off comes first, so segment 0 means off and segment 1 means on; the on-screen speed and
// parking-mode GPS controls both rely on this order.
QStringList offOnTexts()
{
    //% "Off"
    const QString off = qtTrId("off");
    //% "On"
    const QString on = qtTrId("on");
    return {off, on};
}

} // namespace

ORVSettingForGpsViewController::ORVSettingForGpsViewController(QWidget *parent)
    : QWidget(parent), m_drivingDaySeg(new ORVSegmentedControl(this)),
      m_speedDisplayUnitSeg(new ORVSegmentedControl(this)), m_timeGmtCombo(new QComboBox(this)),
      //% "Summer time"
      m_summerTimeChk(new QCheckBox(qtTrId("summerTime"), this)),
      m_osdSpeedDisplaySeg(new ORVSegmentedControl(this)),
      m_saveDurationSeg(new ORVSegmentedControl(this)),
      m_nightTimeSeg(new ORVSegmentedControl(this))
{
    //% "GPS"
    setWindowTitle(qtTrId("setting.gps"));
    //% "None"
    const QString none = qtTrId("none");
    // Eight segments: 0 is no alarm day, then Monday is 1 through Sunday at 7, the position being
    // what nodriving_day holds.
    m_drivingDaySeg->setLabels({
        none,
        //% "Mon"
        qtTrId("mon"),
        //% "Tue"
        qtTrId("tue"),
        //% "Wed"
        qtTrId("wed"),
        //% "Thu"
        qtTrId("thu"),
        //% "Fri"
        qtTrId("fri"),
        //% "Sat"
        qtTrId("sat"),
        //% "Sun"
        qtTrId("sun"),
    });
    // Position 0 is km/h and 1 is miles per hour; RecorderCardSettings::displayMile reads any
    // nonzero low byte of speed_disp_unit as miles.
    m_speedDisplayUnitSeg->setLabels({QStringLiteral("Km/h"), QStringLiteral("Mi/h")});
    // Emptied first so item indexes start at 0 and match time_gmt values, which index the same
    // zone list.
    m_timeGmtCombo->clear();
    m_timeGmtCombo->addItems(SettingChoices::timeZoneTexts());
    m_osdSpeedDisplaySeg->setLabels(offOnTexts());
    // Eight choices: None at 0, then "1 s" at 1 through "60 s" at 7.
    QStringList durations{none};
    for (const int seconds : {1, 3, 5, 10, 15, 30, 60}) {
        //% "%1 s"
        durations << qtTrId("nSecond_fmt").arg(seconds);
    }
    m_saveDurationSeg->setLabels(durations);
    m_nightTimeSeg->setLabels(offOnTexts());

    auto *dayBox = box(
        //% "Weekly no-driving day alarm"
        qtTrId("setting.gps.weekly_alarm"), m_drivingDaySeg, this);
    auto *unitBox = box(
        //% "Speed unit"
        qtTrId("setting.gps.speed_display"), m_speedDisplayUnitSeg, this);
    unitBox->layout()->addWidget(guideLabel(
        //% "The unit of the speed on the video and in this program."
        qtTrId("setting.gps.gps_speed_guide1"), unitBox));

    //% "Time zone"
    auto *timeBox = new QGroupBox(qtTrId("setting.gps.timezone_setting"), this);
    auto *timeLayout = new QVBoxLayout(timeBox);
    auto *timeRow = new QHBoxLayout;
    //% "GMT"
    timeRow->addWidget(new QLabel(qtTrId("setting.gps.gmt"), timeBox));
    timeRow->addWidget(m_timeGmtCombo);
    timeRow->addWidget(m_summerTimeChk);
    // The stretch keeps the label, combo and checkbox at their natural widths on the left.
    timeRow->addStretch(1);
    timeLayout->addLayout(timeRow);
    timeLayout->addWidget(guideLabel(
        //% "The recorder sets its clock from GPS time shifted by this zone."
        qtTrId("setting.gps.gps_time_guide1"), timeBox));

    auto *osdBox = box(
        //% "Speed on the video"
        qtTrId("setting.gps.osd_speed_display"), m_osdSpeedDisplaySeg, this);
    auto *durationBox = box(
        //% "Driving route saving interval"
        qtTrId("setting.gps.driving_route_info_saving_interval"), m_saveDurationSeg, this);
    auto *nightBox = box(
        //% "GPS in parking mode"
        qtTrId("setting.gps.gps_on_parking_mode"), m_nightTimeSeg, this);

    // Boxes are stacked in this order between the two guide labels, and the final stretch pushes
    // spare height below them.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(guideLabel(
        //% "These settings take effect only with the GPS receiver connected."
        qtTrId("setting.gps.gps_guide1"), this));
    layout->addWidget(dayBox);
    layout->addWidget(unitBox);
    layout->addWidget(timeBox);
    layout->addWidget(osdBox);
    layout->addWidget(durationBox);
    layout->addWidget(nightBox);
    layout->addWidget(guideLabel(
        //% "GPS in parking mode keeps the receiver on and uses more power."
        qtTrId("setting.gps.gps_guide2"), this));
    layout->addStretch(1);
}

// Without a record it returns at once and leaves the controls as they were.
void ORVSettingForGpsViewController::displayFileData()
{
    if (!m_fileData)
        return;
    const _FILEDATA &d = *m_fileData;
    m_drivingDaySeg->setSelectedSegment(qint64(d.nodriving_day));
    m_speedDisplayUnitSeg->setSelectedSegment(qint64(d.speed_disp_unit));
    m_osdSpeedDisplaySeg->setSelectedSegment(d.osd_speed_flag);
    // A zone outside the list shows no item.
    m_timeGmtCombo->setCurrentIndex(
        d.time_gmt >= 0 && d.time_gmt < m_timeGmtCombo->count() ? d.time_gmt : -1);
    // Any nonzero summer_time checks the box, but populate writes back only 0 or 1, so a stored 2
    // is saved as 1.
    m_summerTimeChk->setChecked(d.summer_time != 0);
    m_saveDurationSeg->setSelectedSegment(qint64(d.SaveDuration));
    m_nightTimeSeg->setSelectedSegment(qint64(d.NightTime));
}

// Returns false only when no record is set; nothing on this page is checked before writing.
bool ORVSettingForGpsViewController::populate()
{
    if (!m_fileData)
        return false;
    _FILEDATA &d = *m_fileData;
    storeSegment(m_drivingDaySeg, &d.nodriving_day);
    storeSegment(m_speedDisplayUnitSeg, &d.speed_disp_unit);
    // An OSD control showing no segment leaves osd_speed_flag as it was read, rather than storing
    // -1.
    if (const int s = m_osdSpeedDisplaySeg->selectedSegment(); s >= 0)
        d.osd_speed_flag = s;
    // A combo with no current item, as displayFileData leaves it for a zone outside the list,
    // keeps the stored time_gmt; a stored 40 shows nothing and is saved as 40.
    if (const int i = m_timeGmtCombo->currentIndex(); i >= 0)
        d.time_gmt = i;
    // Unlike the other fields, this one is always written.
    d.summer_time = m_summerTimeChk->isChecked() ? 1 : 0;
    storeSegment(m_saveDurationSeg, &d.SaveDuration);
    storeSegment(m_nightTimeSeg, &d.NightTime);
    return true;
}

#include "moc_ORVSettingForGpsViewController.cpp"
