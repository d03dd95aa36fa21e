/*
 * Builds the basic settings page and moves values between its controls and the shared _FILEDATA
 * record that m_fileData points to. The constructor creates every control, fills labels and combo
 * items, wires clicks to the handlers and lays out the boxes, with buildImpactBox making the two
 * sensitivity boxes. displayFileData copies the record into the controls, then runs
 * changeGsensorEnable, updateGsensorThreshold and updatePowerUI so that enabled states and field
 * texts follow the loaded values. populate runs validateUserInput first and writes the record back
 * only when it passes. The external-power check box alone writes the record as soon as it is
 * clicked.
 */
#include "settings/ORVSettingForBasicViewController.h"

#include "settings/ORVCarNumberTextField.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVValidator.h"
#include "settings/SettingChoices.h"
#include "settings/SettingPageParts.h"
#include "widgets/ORVAlertSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using SettingPage::guideLabel;
using SettingPage::storeSegment;

ORVSettingForBasicViewController::ORVSettingForBasicViewController(QWidget *parent)
    : QWidget(parent), m_standbyTimeSeg(new ORVSegmentedControl(this)),
      //% "Impact sensor on"
      m_gsensorEnableChk(new QCheckBox(qtTrId("setting.basic.enable_gsensor"), this)),
      m_drivingSeg(new ORVSegmentedControl(this)), m_parkingSeg(new ORVSegmentedControl(this)),
      //% "Security LED on"
      m_ledOffChk(new QCheckBox(qtTrId("setting.basic.enable_security_led"), this)),
      m_safeTemperatureModeOnChk(new QCheckBox(
          //% "High-temperature safety mode"
          qtTrId("setting.basic.enable_high_temperature_safety_mode"), this)),
      m_cableLossCombo(new QComboBox(this)), m_compositeModeSeg(new ORVSegmentedControl(this)),
      m_carNumberField(new ORVCarNumberTextField(this)), m_powerVoltageCombo(new QComboBox(this)),
      m_powerTimeCombo(new QComboBox(this)),
      //% "Use external power"
      m_useExternalPowerChk(new QCheckBox(qtTrId("setting.basic.use_external_power"), this))
{
    //% "Basic"
    setWindowTitle(qtTrId("setting.basic"));
    // Each impact box needs its three edits to exist before the loop below sizes them and before
    // buildImpactBox places them.
    for (auto &f : m_drivingFields)
        f = new QLineEdit(this);
    for (auto &f : m_parkingFields)
        f = new QLineEdit(this);
    for (QLineEdit *f : {m_drivingFields[0], m_drivingFields[1], m_drivingFields[2],
                         m_parkingFields[0], m_parkingFields[1], m_parkingFields[2]}) {
        // Room for "0.00" with a digit to spare; the validator checks the rest.
        f->setMaxLength(8);
        // The width is the advance of "0.000" in the field's own font plus 16 pixels, so the field
        // fits about five characters whatever font is in use.
        f->setFixedWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("0.000")) + 16);
    }

    // Nine segments: populate stores kStandbySeconds at the chosen index and displayFileData picks
    // the index through standbyIndex, so this order has to match those tables.
    m_standbyTimeSeg->setLabels({
        //% "Off"
        qtTrId("setting.basic.stanby_time.notuse"),
        //% "10 s"
        qtTrId("setting.basic.stanby_time.10sec"),
        //% "30 s"
        qtTrId("setting.basic.stanby_time.30sec"),
        //% "1 min"
        qtTrId("setting.basic.stanby_time.1min"),
        //% "2 min"
        qtTrId("setting.basic.stanby_time.2min"),
        //% "3 min"
        qtTrId("setting.basic.stanby_time.3min"),
        //% "5 min"
        qtTrId("setting.basic.stanby_time.5min"),
        //% "7 min"
        qtTrId("setting.basic.stanby_time.7min"),
        //% "10 min"
        qtTrId("setting.basic.stanby_time.10min"),
    });
    // Five presets followed by Custom. One list serves both driving and parking, so both segments
    // index the preset tables the same way, and updateGsensorThreshold treats kCustomSegment as
    // the editable case.
    const QStringList sensitivity = {
        //% "insensitive"
        QStringLiteral("1(%1)").arg(qtTrId("insensitive")),
        QStringLiteral("2"),
        QStringLiteral("3"),
        QStringLiteral("4"),
        //% "sensitive"
        QStringLiteral("5(%1)").arg(qtTrId("sensitive")),
        //% "Custom"
        qtTrId("setting.basic.customize"),
    };
    m_drivingSeg->setLabels(sensitivity);
    m_parkingSeg->setLabels(sensitivity);
    // Item i stands for CableVoltCorr i + 1: displayFileData subtracts one and populate adds it
    // back, so item 2 ("2 V") is stored as 3.
    m_cableLossCombo->addItems({
        //% "Not used"
        qtTrId("setting.basic.cable_vlotage_loss_notuse"),
        //% "1 V"
        qtTrId("setting.basic.cable_vlotage_loss_1v"),
        //% "2 V"
        qtTrId("setting.basic.cable_vlotage_loss_2v"),
        //% "3 V"
        qtTrId("setting.basic.cable_vlotage_loss_3v"),
        //% "4 V"
        qtTrId("setting.basic.cable_vlotage_loss_4v"),
        //% "5 V"
        qtTrId("setting.basic.cable_vlotage_loss_5v"),
        //% "6 V"
        qtTrId("setting.basic.cable_vlotage_loss_6v"),
    });
    m_compositeModeSeg->setLabels({
        //% "Off"
        qtTrId("setting.basic.video_out_off"),
        //% "NTSC"
        qtTrId("setting.basic.video_out_ntsc"),
        //% "PAL"
        qtTrId("setting.basic.video_out_pal"),
    });
    //% "Not used"
    const QString unuse = qtTrId("unuse");
    // Twelve items whose positions are the indexes populate uses into
    // SettingChoices::kPowerVoltages and that displayFileData gets from powerVoltageIndex.
    m_powerVoltageCombo->addItems({
        unuse,
        QStringLiteral("Auto"),
        //% "External power (10 V)"
        qtTrId("setting.basic.use_external_power10v"),
        QStringLiteral("11.6v / 23.2v"),
        QStringLiteral("11.7v / 23.4v"),
        QStringLiteral("11.8v / 23.6v"),
        QStringLiteral("11.9v / 23.8v"),
        QStringLiteral("12.0v / 24.0v"),
        QStringLiteral("12.1v / 24.2v"),
        QStringLiteral("12.2v / 24.4v"),
        QStringLiteral("12.3v / 24.6v"),
        QStringLiteral("12.4v / 24.8v"),
    });
    // Item 0 is the not-used entry, and each non-zero entry of kPowerHours adds one more item;
    // populate reads kPowerHours at the combo index.
    m_powerTimeCombo->addItem(unuse);
    for (const std::uint32_t hours : SettingChoices::kPowerHours) {
        //% "%1 hours"
        if (hours != 0)
            m_powerTimeCombo->addItem(qtTrId("nHour_fmt").arg(hours));
    }

    // QCheckBox::clicked fires on user clicks, not on setChecked, so displayFileData calls
    // changeGsensorEnable itself after loading the box.
    connect(m_gsensorEnableChk, &QCheckBox::clicked, this,
            &ORVSettingForBasicViewController::changeGsensorEnable);
    connect(m_drivingSeg, &ORVSegmentedControl::segmentClicked, this,
            &ORVSettingForBasicViewController::updateGsensorThreshold);
    connect(m_parkingSeg, &ORVSegmentedControl::segmentClicked, this,
            &ORVSettingForBasicViewController::updateGsensorThreshold);
    connect(m_useExternalPowerChk, &QCheckBox::clicked, this,
            &ORVSettingForBasicViewController::clickUseExternalPowerChk);
    // This handler only shows an explanation; the box's value reaches the record in populate.
    connect(m_safeTemperatureModeOnChk, &QCheckBox::clicked, this,
            &ORVSettingForBasicViewController::clickSafeTemperatureModeChck);

    //% "Standby time"
    auto *boxOfStanbyTime = new QGroupBox(qtTrId("setting.basic.stanby_time"), this);
    (new QVBoxLayout(boxOfStanbyTime))->addWidget(m_standbyTimeSeg);

    auto *impactRow = new QHBoxLayout;
    impactRow->addWidget(buildImpactBox(
        //% "Impact sensitivity while driving"
        qtTrId("setting.basic.driving_impact_sensitivity"), m_drivingSeg, m_drivingFields));
    impactRow->addWidget(buildImpactBox(
        //% "Impact sensitivity while parked"
        qtTrId("setting.basic.parking_impact_sensitivity"), m_parkingSeg, m_parkingFields));

    //% "Others"
    auto *boxOfEtc = new QGroupBox(qtTrId("setting.basic.others"), this);
    auto *etcLayout = new QFormLayout(boxOfEtc);
    etcLayout->addRow(m_ledOffChk);
    etcLayout->addRow(m_safeTemperatureModeOnChk);
    //% "Cable voltage loss"
    etcLayout->addRow(qtTrId("setting.basic.cable_vlotage_loss"), m_cableLossCombo);
    // The 32-character limit applies to the text; populate cuts the stored bytes further to the
    // size of szPlateNumber.
    m_carNumberField->setMaxLength(32);
    m_carNumberField->setPlaceholderText(QStringLiteral("12AB3456"));
    //% "Car number"
    etcLayout->addRow(qtTrId("setting.basic.car_number_input"), m_carNumberField);

    //% "Video out"
    auto *boxOfVideoOut = new QGroupBox(qtTrId("setting.basic.video_out"), this);
    auto *videoOutLayout = new QVBoxLayout(boxOfVideoOut);
    videoOutLayout->addWidget(m_compositeModeSeg);
    videoOutLayout->addWidget(guideLabel(
        //% "Turn video out on only with a screen connected to the recorder."
        qtTrId("setting.basic.video_out_use"), boxOfVideoOut));

    //% "Power cut-off"
    auto *boxOfPower = new QGroupBox(qtTrId("setting.basic.cutoff_voltage_setting"), this);
    auto *powerLayout = new QFormLayout(boxOfPower);
    //% "Cut-off voltage"
    powerLayout->addRow(qtTrId("setting.basic.set_voltage"), m_powerVoltageCombo);
    //% "Power-off timer"
    powerLayout->addRow(qtTrId("setting.basic.set_timer"), m_powerTimeCombo);
    powerLayout->addRow(m_useExternalPowerChk);
    powerLayout->addRow(guideLabel(
        //% "The recorder stops recording in parking mode when the car battery falls to this "
        //% "voltage or the timer runs out."
        qtTrId("setting.basic.power_guide"), boxOfPower));

    // Others sits above Video out in the left column and Power cut-off on the right; equal stretch
    // factors give both columns the same share of the width.
    auto *lowerRow = new QHBoxLayout;
    auto *lowerLeft = new QVBoxLayout;
    lowerLeft->addWidget(boxOfEtc);
    lowerLeft->addWidget(boxOfVideoOut);
    lowerRow->addLayout(lowerLeft, 1);
    lowerRow->addWidget(boxOfPower, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(boxOfStanbyTime);
    layout->addWidget(m_gsensorEnableChk);
    layout->addLayout(impactRow);
    layout->addLayout(lowerRow);
    // The stretch keeps the boxes at the top when the page is taller than its contents.
    layout->addStretch(1);
}

// Puts the segment above a row of X, Y and Z labels, each the buddy of the field at the same
// index, so fields must hold the X, Y and Z edits in that order. The group is parented to the page
// and returned for the caller's layout.
QWidget *ORVSettingForBasicViewController::buildImpactBox(const QString &title,
                                                          ORVSegmentedControl *seg,
                                                          const std::array<QLineEdit *, 3> &fields)
{
    auto *group = new QGroupBox(title, this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(seg);
    auto *row = new QHBoxLayout;
    const char *axes[] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QLatin1String(axes[i]), group);
        label->setBuddy(fields[i]);
        row->addWidget(label);
        row->addWidget(fields[i]);
    }
    row->addStretch(1);
    layout->addLayout(row);
    return group;
}

void ORVSettingForBasicViewController::displayFileData()
{
    // With no record loaded, the controls keep whatever they show.
    if (!m_fileData)
        return;
    const _FILEDATA &d = *m_fileData;
    m_standbyTimeSeg->setSelectedSegment(SettingChoices::standbyIndex(d.always_mode_timeout));
    m_gsensorEnableChk->setChecked(d.g_sensor_enable != 0);
    // Called directly because setChecked does not emit clicked.
    changeGsensorEnable();
    // The preset index is derived from the stored thresholds. The field texts set afterwards are
    // overwritten by updateGsensorThreshold with the preset table values whenever a preset, not
    // Custom, is selected.
    m_drivingSeg->setSelectedSegment(SettingChoices::drivingPresetIndex(
        d.gsen_x_threshold, d.gsen_y_threshold, d.gsen_z_threshold));
    m_parkingFields[0]->setText(SettingChoices::thresholdText(d.parkmode_x_threshold));
    m_parkingFields[1]->setText(SettingChoices::thresholdText(d.parkmode_y_threshold));
    m_parkingFields[2]->setText(SettingChoices::thresholdText(d.parkmode_z_threshold));
    m_parkingSeg->setSelectedSegment(SettingChoices::parkingPresetIndex(
        d.parkmode_x_threshold, d.parkmode_y_threshold, d.parkmode_z_threshold));
    m_drivingFields[0]->setText(SettingChoices::thresholdText(d.gsen_x_threshold));
    m_drivingFields[1]->setText(SettingChoices::thresholdText(d.gsen_y_threshold));
    m_drivingFields[2]->setText(SettingChoices::thresholdText(d.gsen_z_threshold));
    // Runs last, so the fields end up showing the selected preset's values and are editable only
    // under Custom.
    updateGsensorThreshold();
    // The record stores LED off while the box shows LED on, so 0 means checked; populate inverts
    // it back.
    m_ledOffChk->setChecked(d.ledoff == 0);
    m_safeTemperatureModeOnChk->setChecked(d.safe_temp_mode_on != 0);
    // CableVoltCorr 0 or above 7 shows no item.
    m_cableLossCombo->setCurrentIndex(d.CableVoltCorr >= 1 &&
                                              d.CableVoltCorr <= quint32(m_cableLossCombo->count())
                                          ? int(d.CableVoltCorr) - 1
                                          : -1);
    m_compositeModeSeg->setSelectedSegment(qint64(d.composite_mode));
    // The plate is read up to the first NUL, or as the whole array when there is none, which
    // covers a plate that populate wrote at full length.
    const auto &plate = d.szPlateNumber;
    const auto plateEnd = std::find(plate.begin(), plate.end(), '\0');
    m_carNumberField->setText(QString::fromLatin1(plate.data(), plateEnd - plate.begin()));
    // The voltage and timer choices are kept in sd_mem_always_reserved and sd_mem_motion_reserved;
    // populate writes them back to the same fields.
    m_powerVoltageCombo->setCurrentIndex(
        SettingChoices::powerVoltageIndex(d.sd_mem_always_reserved));
    m_powerTimeCombo->setCurrentIndex(SettingChoices::powerTimeIndex(d.sd_mem_motion_reserved));
    // Takes the external-power state from the record, not from the check box.
    updatePowerUI();
}

void ORVSettingForBasicViewController::changeGsensorEnable()
{
    // Enables or disables both sensitivity segments and all six fields together with the impact
    // sensor box.
    const bool on = m_gsensorEnableChk->isChecked();
    m_drivingSeg->setEnabled(on);
    m_parkingSeg->setEnabled(on);
    for (QLineEdit *f : m_drivingFields)
        f->setEnabled(on);
    for (QLineEdit *f : m_parkingFields)
        f->setEnabled(on);
}

void ORVSettingForBasicViewController::updateGsensorThreshold()
{
    // For a preset index from 0 up to kCustomSegment − 1, X comes from kDrivingX and Y and Z share
    // kDrivingYZ. A negative index (nothing selected) or Custom leaves the text as it is.
    const int d = m_drivingSeg->selectedSegment();
    if (d >= 0 && d < SettingChoices::kCustomSegment) {
        m_drivingFields[0]->setText(SettingChoices::thresholdText(SettingChoices::kDrivingX[d]));
        m_drivingFields[1]->setText(SettingChoices::thresholdText(SettingChoices::kDrivingYZ[d]));
        m_drivingFields[2]->setText(SettingChoices::thresholdText(SettingChoices::kDrivingYZ[d]));
    }
    // The fields are editable only under Custom, so preset values cannot be changed by hand and
    // populate stores them unchanged.
    for (QLineEdit *f : m_drivingFields)
        f->setEnabled(d == SettingChoices::kCustomSegment);

    const int p = m_parkingSeg->selectedSegment();
    // Parking presets use one value for all three axes.
    if (p >= 0 && p < SettingChoices::kCustomSegment) {
        for (QLineEdit *f : m_parkingFields)
            f->setText(SettingChoices::thresholdText(SettingChoices::kParkingXYZ[p]));
    }
    for (QLineEdit *f : m_parkingFields)
        f->setEnabled(p == SettingChoices::kCustomSegment);
}

void ORVSettingForBasicViewController::updatePowerUI()
{
    if (!m_fileData)
        return;
    // A value of 1 in sd_mem_event_reserved means external power; any other value counts as off.
    const bool external = m_fileData->sd_mem_event_reserved == 1;
    // With external power on, the voltage and timer combos are greyed out but keep their
    // selection, which populate still writes.
    m_powerVoltageCombo->setEnabled(!external);
    m_powerTimeCombo->setEnabled(!external);
    // Keeps the check box in step with the record, including right after displayFileData.
    m_useExternalPowerChk->setChecked(external);
}

void ORVSettingForBasicViewController::clickUseExternalPowerChk()
{
    // Written at once, not by populate: the power controls follow the record.
    if (m_fileData)
        m_fileData->sd_mem_event_reserved = m_useExternalPowerChk->isChecked() ? 1 : 0;
    // Without a record, nothing is written and updatePowerUI returns early, so the combos keep
    // their enabled state.
    updatePowerUI();
}

void ORVSettingForBasicViewController::clickSafeTemperatureModeChck()
{
    QString text;
    if (m_safeTemperatureModeOnChk->isChecked()) {
        //% "The recorder will stop recording when it gets too hot, to protect itself."
        text = qtTrId("msg.on_hightemperatureprotection");
    } else {
        //% "The recorder will keep recording even when it gets very hot."
        text = qtTrId("msg.off_hightemperatureprotection");
    }
    // Shown after the box has already changed state; nothing is written here.
    showAlertSheet(this, QStringLiteral("Info"), text);
}

void ORVSettingForBasicViewController::focus(QWidget *control)
{
    // The zero-delay timer moves focus after the current event has finished. Because control is
    // the context object, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, control, [control] { control->setFocus(Qt::OtherFocusReason); });
}

std::optional<QString> ORVSettingForBasicViewController::validateUserInput()
{
    // The driving group is checked before parking, and within a group X, Y and Z in that order;
    // the first bad field gets focus and its message is returned.
    for (const auto *group : {&m_drivingFields, &m_parkingFields}) {
        const ORVSegmentedControl *seg = group == &m_drivingFields ? m_drivingSeg : m_parkingSeg;
        // Preset groups are skipped because their text comes from the tables.
        if (seg->selectedSegment() != SettingChoices::kCustomSegment)
            continue;
        for (QLineEdit *f : *group) {
            if (auto message = ORVValidator::validateGsensorThreshold(f->text())) {
                focus(f);
                return message;
            }
        }
    }
    return std::nullopt;
}

bool ORVSettingForBasicViewController::populate()
{
    // Validation runs again here, so a failed check leaves the record untouched and, as a side
    // effect, moves focus to the bad field.
    if (!m_fileData || validateUserInput())
        return false;
    _FILEDATA &d = *m_fileData;
    // With no standby segment selected, the stored timeout stays as it was; the combos below
    // likewise write nothing at index −1.
    if (const int s = m_standbyTimeSeg->selectedSegment(); s >= 0)
        d.always_mode_timeout = SettingChoices::kStandbySeconds[s];
    d.g_sensor_enable = m_gsensorEnableChk->isChecked() ? 1 : 0;
    // The fields always hold the values to store: preset text from updateGsensorThreshold, or
    // custom text that passed validation.
    d.gsen_x_threshold = SettingChoices::thresholdOfText(m_drivingFields[0]->text());
    d.gsen_y_threshold = SettingChoices::thresholdOfText(m_drivingFields[1]->text());
    d.gsen_z_threshold = SettingChoices::thresholdOfText(m_drivingFields[2]->text());
    d.parkmode_x_threshold = SettingChoices::thresholdOfText(m_parkingFields[0]->text());
    d.parkmode_y_threshold = SettingChoices::thresholdOfText(m_parkingFields[1]->text());
    d.parkmode_z_threshold = SettingChoices::thresholdOfText(m_parkingFields[2]->text());
    // The inverse of displayFileData: an unchecked LED box stores 1.
    d.ledoff = m_ledOffChk->isChecked() ? 0 : 1;
    d.safe_temp_mode_on = m_safeTemperatureModeOnChk->isChecked() ? 1 : 0;
    // Index 0 ("Not used") is stored as 1; displayFileData does the reverse.
    if (const int i = m_cableLossCombo->currentIndex(); i >= 0)
        d.CableVoltCorr = std::uint32_t(i) + 1;
    storeSegment(m_compositeModeSeg, &d.composite_mode);
    // Cleaned here too, so that a text the field has not yet cleaned (editing
    // not ended) still reaches the recorder as ASCII letters and digits.
    const QByteArray plate = ORVValidator::carNumberText(m_carNumberField->text()).toLatin1();
    // Zero-filling first leaves a NUL after a shorter plate. A plate as long as the array, or
    // longer, is cut to fit and has no NUL, which displayFileData accepts.
    d.szPlateNumber.fill('\0');
    std::copy_n(plate.constData(), std::min<qsizetype>(plate.size(), d.szPlateNumber.size()),
                d.szPlateNumber.begin());
    if (const int i = m_powerVoltageCombo->currentIndex(); i >= 0)
        d.sd_mem_always_reserved = SettingChoices::kPowerVoltages[i];
    if (const int i = m_powerTimeCombo->currentIndex(); i >= 0)
        d.sd_mem_motion_reserved = SettingChoices::kPowerHours[i];
    // Written here as well as in clickUseExternalPowerChk, so the record matches the box even when
    // the click came before a record was loaded.
    d.sd_mem_event_reserved = m_useExternalPowerChk->isChecked() ? 1 : 0;
    return true;
}

#include "moc_ORVSettingForBasicViewController.cpp"
