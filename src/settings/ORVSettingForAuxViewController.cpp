#include "settings/ORVSettingForAuxViewController.h"

#include "lib/RangeSlider/SMDoubleSlider.h"
#include "lib/RangeSlider/ZizSliderAxisView.h"
#include "settings/ORVSegmentedControl.h"
#include "settings/ORVValidator.h"
#include "settings/SettingChoices.h"
#include "settings/SettingPageParts.h"
#include "widgets/ORVAlertSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using SettingPage::box;
using SettingPage::guideLabel;
using SettingPage::storeSegment;

namespace {

QString shareText(qint64 percent)
{
    return QString::asprintf("%lld%%", static_cast<long long>(percent));
}

// A knob position as a whole number, truncated as the slider's integer values
// are; the bound keeps a value from the record far outside the scale from
// overflowing.
qint64 knobInteger(double value)
{
    return qint64(std::trunc(std::clamp(value, -1e12, 1e12)));
}

// A text field of the record: the bytes up to the first zero, all of them when
// the field is full (a full field carries no terminator).
template <std::size_t N> QString recordText(const std::array<char, N> &field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return QString::fromUtf8(field.data(), end - field.begin());
}

// Only text that passed SettingChoices::validString comes here, so every character is one
// byte and the cut at N bytes cannot split one.
template <std::size_t N> void storeRecordText(const QString &text, std::array<char, N> *field)
{
    const QByteArray bytes = text.toLatin1();
    field->fill('\0');
    std::copy_n(bytes.constData(), std::min<qsizetype>(bytes.size(), qsizetype(N)), field->begin());
}

} // namespace

ORVSettingForAuxViewController::ORVSettingForAuxViewController(QWidget *parent)
    : QWidget(parent), m_sdRatioSlider(new SMDoubleSlider(Qt::Horizontal, this)),
      m_sdRatioSliderAxisView(new ZizSliderAxisView(this)), m_alwaysField(new QLabel(this)),
      m_motionField(new QLabel(this)), m_eventField(new QLabel(this)),
      m_sdcardCapacityWarningLabel(new QLabel(this)),
      //% "Use motion detection"
      m_useMotionChk(new QCheckBox(qtTrId("setting.aux.motion_sense_use"), this)),
      m_FHDSensitivitySeg(new ORVSegmentedControl(this)),
      m_dayTimeAESeg(new ORVSegmentedControl(this)), m_gammaSeg(new ORVSegmentedControl(this)),
      m_recordingLengthSeg(new ORVSegmentedControl(this)), m_ssidLabel(new QLineEdit(this)),
      m_passwordLabel(new QLineEdit(this)), m_wifiChannelCombo(new QComboBox(this))
{
    //% "Aux"
    setWindowTitle(qtTrId("setting.aux"));

    m_sdRatioSlider->setTrackingLoKnob(true);
    m_sdRatioSlider->setMinValue(0);
    m_sdRatioSlider->setMaxValue(100);
    m_sdRatioSlider->setAltIncrementValue(1);

    m_FHDSensitivitySeg->setLabels({
        //% "insensitive"
        QStringLiteral("1(%1)").arg(qtTrId("insensitive")),
        QStringLiteral("2"),
        QStringLiteral("3"),
        QStringLiteral("4"),
        //% "sensitive"
        QStringLiteral("5(%1)").arg(qtTrId("sensitive")),
    });
    m_dayTimeAESeg->setLabels({
        //% "Low"
        qtTrId("setting.aux.low"),
        //% "Medium (sedan)"
        qtTrId("setting.aux.medium_sedan"),
        //% "High (SUV)"
        qtTrId("setting.aux.high_suv"),
    });
    m_gammaSeg->setLabels({QStringLiteral("60Hz(30fps)"), QStringLiteral("50Hz(25fps)")});
    m_recordingLengthSeg->setLabels({
        //% "1 min"
        qtTrId("setting.aux.recording_length_1min"),
        //% "2 min"
        qtTrId("setting.aux.recording_length_2min"),
        //% "3 min"
        qtTrId("setting.aux.recording_length_3min"),
    });
    m_wifiChannelCombo->clear();
    m_wifiChannelCombo->addItem(QStringLiteral("   0(Auto)"));
    for (int channel = 1; channel <= 13; ++channel)
        m_wifiChannelCombo->addItem(QString::asprintf("%4d", channel));

    // The binding: a knob the user moves sets the page's value, and a change
    // of the page's value moves the knobs. The slider does not echo values set
    // from code, so the two directions cannot feed each other.
    connect(m_sdRatioSlider, &SMDoubleSlider::objectLoValueChanged, this,
            [this](const QVariant &value) { setRatioLoValue(value.toDouble()); });
    connect(m_sdRatioSlider, &SMDoubleSlider::objectHiValueChanged, this,
            [this](const QVariant &value) { setRatioHiValue(value.toDouble()); });
    connect(this, &ORVSettingForAuxViewController::ratioLoValueChanged, this,
            &ORVSettingForAuxViewController::updateRatio);
    connect(this, &ORVSettingForAuxViewController::ratioHiValueChanged, this,
            &ORVSettingForAuxViewController::updateRatio);
    connect(m_useMotionChk, &QCheckBox::clicked, this,
            &ORVSettingForAuxViewController::clickUseMotionChk);

    //% "Night exposure"
    auto *boxOfNightAE = box(qtTrId("setting.aux.night_ae_setting"), m_dayTimeAESeg, this);
    //% "Mains frequency"
    auto *boxOfAcFrequency = box(qtTrId("setting.aux.country_ac_power_setting"), m_gammaSeg, this);
    auto *exposureRow = new QHBoxLayout;
    exposureRow->addWidget(boxOfNightAE, 3);
    exposureRow->addWidget(boxOfAcFrequency, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildCapacityBox());
    layout->addWidget(buildMotionBox());
    layout->addLayout(exposureRow);
    layout->addWidget(buildRecordingLengthBox());
    layout->addWidget(buildWifiBox());
    layout->addStretch(1);

    updateRatio();
}

QGroupBox *ORVSettingForAuxViewController::buildCapacityBox()
{
    //% "Card space by recording type"
    auto *group = new QGroupBox(qtTrId("setting.aux.sdcard_capacity"), this);

    // The scale's ticks are spaced for a bar of this width: ticks 0, 10 and
    // 20 then mark 0, 50 and 100 percent, one tick every 5 percent.
    m_sdRatioSlider->setFixedWidth(kSliderWidth);
    // The scale takes the slider's width, keeping its own height.
    m_sdRatioSliderAxisView->setFixedSize(m_sdRatioSlider->width(),
                                          m_sdRatioSliderAxisView->sizeHint().height());
    auto *sliderColumn = new QVBoxLayout;
    sliderColumn->setSpacing(2);
    sliderColumn->addWidget(m_sdRatioSlider);
    sliderColumn->addWidget(m_sdRatioSliderAxisView, 0, Qt::AlignLeft);
    sliderColumn->addStretch(1);

    auto *shares = new QGridLayout;
    shares->setHorizontalSpacing(12);
    shares->setVerticalSpacing(2);
    const auto addShare = [&](const QString &title, QLabel *field) {
        const int row = shares->rowCount();
        shares->addWidget(new QLabel(title, group), row, 0);
        // Wide enough for "100%", so nothing shifts as the knobs move.
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        shares->addWidget(field, row, 1);
    };
    //% "Always"
    addShare(qtTrId("setting.aux.always"), m_alwaysField);
    //% "Motion"
    addShare(qtTrId("setting.aux.motion"), m_motionField);
    //% "Event"
    addShare(qtTrId("setting.aux.event"), m_eventField);

    auto *row = new QHBoxLayout;
    row->addLayout(sliderColumn);
    row->addSpacing(24);
    row->addLayout(shares);
    row->addStretch(1);

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(row);
    //% "The new split takes effect once the recorder has formatted the card."
    m_sdcardCapacityWarningLabel->setText(qtTrId("msg.memconfig_warning"));
    m_sdcardCapacityWarningLabel->setWordWrap(true);
    m_sdcardCapacityWarningLabel->hide();
    layout->addWidget(m_sdcardCapacityWarningLabel);
    return group;
}

QGroupBox *ORVSettingForAuxViewController::buildMotionBox()
{
    //% "Motion detection"
    auto *group = new QGroupBox(qtTrId("setting.aux.motion_sense_setting"), this);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_useMotionChk);
    auto *row = new QHBoxLayout;
    //% "Sensitivity"
    auto *label = new QLabel(qtTrId("setting.aux.fhd_sensitivity"), group);
    row->addWidget(label);
    row->addWidget(m_FHDSensitivitySeg, 1);
    layout->addLayout(row);
    return group;
}

QGroupBox *ORVSettingForAuxViewController::buildRecordingLengthBox()
{
    //% "Recording length"
    auto *group = box(qtTrId("setting.aux.recording_length"), m_recordingLengthSeg, this);
    group->layout()->addWidget(guideLabel(
        //% "The length of each file the recorder writes while driving."
        qtTrId("setting.aux.recording_length_noti"), group));
    return group;
}

QGroupBox *ORVSettingForAuxViewController::buildWifiBox()
{
    //% "Wi-Fi"
    auto *group = new QGroupBox(qtTrId("setting.aux.wifi_settings"), this);
    auto *form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Room for the recorder's 16 characters with a little to spare.
    const int fieldWidth =
        m_ssidLabel->fontMetrics().horizontalAdvance(QStringLiteral("M").repeated(18));
    m_ssidLabel->setMinimumWidth(fieldWidth);
    m_passwordLabel->setMinimumWidth(fieldWidth);
    // The recorder keeps 16 bytes of each: a longer name or password typed
    // here would be cut without a word, and the password the user knows
    // would no longer open the recorder's network.
    m_ssidLabel->setMaxLength(kWifiTextBytes);
    m_passwordLabel->setMaxLength(kWifiTextBytes);
    //% "Network name"
    form->addRow(qtTrId("setting.aux.ssid"), m_ssidLabel);
    //% "Password"
    form->addRow(qtTrId("setting.aux.password"), m_passwordLabel);
    //% "Channel"
    form->addRow(qtTrId("setting.aux.channel"), m_wifiChannelCombo);
    return group;
}

void ORVSettingForAuxViewController::setRatioLoValue(double value)
{
    if (!std::isfinite(value) || value == m_ratioLoValue)
        return;
    m_ratioLoValue = value;
    Q_EMIT ratioLoValueChanged(value);
}

void ORVSettingForAuxViewController::setRatioHiValue(double value)
{
    if (!std::isfinite(value) || value == m_ratioHiValue)
        return;
    m_ratioHiValue = value;
    Q_EMIT ratioHiValueChanged(value);
}

void ORVSettingForAuxViewController::updateRatio()
{
    const qint64 lo = knobInteger(m_ratioLoValue);
    const qint64 hi = knobInteger(m_ratioHiValue);
    // Each knob is held by the other one, so the knob that makes room goes
    // first: the high one when the low one moves up past it, else the low one
    // (both moving down past the old low knob would otherwise stop there).
    if (double(lo) > m_sdRatioSlider->doubleHiValue()) {
        m_sdRatioSlider->setIntegerHiValue(hi);
        m_sdRatioSlider->setIntegerLoValue(lo);
    } else {
        m_sdRatioSlider->setIntegerLoValue(lo);
        m_sdRatioSlider->setIntegerHiValue(hi);
    }
    m_alwaysField->setText(shareText(lo));
    m_motionField->setText(shareText(hi - lo));
    m_eventField->setText(shareText(qint64(m_sdRatioSlider->maxValue()) - lo - (hi - lo)));
}

ORVSettingForAuxViewController::Shares ORVSettingForAuxViewController::shares() const
{
    const qint64 lo = knobInteger(m_ratioLoValue);
    const qint64 hi = knobInteger(m_ratioHiValue);
    return {lo, hi - lo, qint64(m_sdRatioSlider->maxValue()) - hi};
}

void ORVSettingForAuxViewController::displayFileData()
{
    if (!m_fileData)
        return;
    _FILEDATA &d = *m_fileData;

    // Shares that do not fit the scale (beyond 100, or adding up to more) are
    // shown where the knobs can stand, so that the knobs, the texts and what
    // populate writes all agree; the page's check then tells the user.
    const double min = m_sdRatioSlider->minValue();
    const double max = m_sdRatioSlider->maxValue();
    const double lo = std::clamp(double(d.sd_mem_always_ratio), min, max);
    const double hi =
        std::clamp(double(d.sd_mem_always_ratio) + double(d.sd_mem_motion_ratio), lo, max);
    setRatioLoValue(lo);
    setRatioHiValue(hi);
    // Also when neither value changed: the texts must follow the knobs.
    updateRatio();

    m_dayTimeAESeg->setSelectedSegment(qint64(d.DayTime));
    m_gammaSeg->setSelectedSegment(qint64(d.Gamma));
    m_useMotionChk->setChecked(d.motion_detect_mode_on != 0);
    m_FHDSensitivitySeg->setSelectedSegment(
        SettingChoices::motionSensitivitySegment(d.motion1080pCValue));

    m_ssidLabel->setText(recordText(d.wifi_ssid));
    m_passwordLabel->setText(recordText(d.wifi_password));

    // A channel the list does not hold shows no item.
    m_wifiChannelCombo->setCurrentIndex(
        d.wifi_channel < quint32(m_wifiChannelCombo->count()) ? int(d.wifi_channel) : -1);

    // A stored 0 is no length the page offers: it becomes 3 minutes in the
    // record at once, saved or not.
    if (d.always_mode_recording_time == 0)
        d.always_mode_recording_time = 3;
    m_recordingLengthSeg->setSelectedSegment(qint64(d.always_mode_recording_time) - 1);
}

void ORVSettingForAuxViewController::clickUseMotionChk()
{
    if (m_fileData)
        m_fileData->motion_detect_mode_on = m_useMotionChk->isChecked() ? 1 : 0;
}

std::optional<QString> ORVSettingForAuxViewController::validateUserInput()
{
    const Shares s = shares();
    for (const qint64 share : {s.always, s.motion, s.event})
        if (auto message = ORVValidator::validateSDCardSizeRatio(share))
            return message;
    return std::nullopt;
}

std::optional<QString> ORVSettingForAuxViewController::wifiMessage() const
{
    const QString ssid = m_ssidLabel->text();
    const QString password = m_passwordLabel->text();
    if (ssid.size() < kMinimumSsidLength) {
        //% "The network name needs at least 5 characters."
        return qtTrId("setting.aux.ssid_length");
    }
    if (!SettingChoices::validString(ssid)) {
        //% "The network name may hold only ASCII letters, digits and symbols, with no blanks."
        return qtTrId("setting.aux.ssid_invalid");
    }
    if (password.size() < kMinimumPasswordLength) {
        //% "The password needs at least 8 characters."
        return qtTrId("setting.aux.password_length");
    }
    if (!SettingChoices::validString(password)) {
        //% "The password may hold only ASCII letters, digits and symbols, with no blanks."
        return qtTrId("setting.aux.password_invalid");
    }
    return std::nullopt;
}

bool ORVSettingForAuxViewController::populate()
{
    if (!m_fileData || validateUserInput())
        return false;
    _FILEDATA &d = *m_fileData;

    // Checked above: every share is at least 10, so all three lie within 0..100.
    const Shares s = shares();
    d.sd_mem_always_ratio = std::uint32_t(s.always);
    d.sd_mem_motion_ratio = std::uint32_t(s.motion);
    d.sd_mem_event_ratio = std::uint32_t(s.event);

    storeSegment(m_dayTimeAESeg, &d.DayTime);
    storeSegment(m_gammaSeg, &d.Gamma);
    d.motion_detect_mode_on = m_useMotionChk->isChecked() ? 1 : 0;
    if (const int seg = m_FHDSensitivitySeg->selectedSegment(); seg >= 0)
        d.motion1080pCValue = SettingChoices::kMotionSensitivity[std::size_t(seg)];

    // What is above is kept even when the Wi-Fi input is refused: leaving the
    // page for another tab goes on, and only the Wi-Fi fields, the channel and
    // the recording length stay as they were.
    if (const auto message = wifiMessage()) {
        showAlertSheet(this, QStringLiteral("Warning"), *message);
        return false;
    }
    storeRecordText(m_ssidLabel->text(), &d.wifi_ssid);
    storeRecordText(m_passwordLabel->text(), &d.wifi_password);
    if (const int i = m_wifiChannelCombo->currentIndex(); i >= 0)
        d.wifi_channel = std::uint32_t(i);
    if (const int seg = m_recordingLengthSeg->selectedSegment(); seg >= 0)
        d.always_mode_recording_time = std::uint32_t(seg) + 1;
    return true;
}

#include "moc_ORVSettingForAuxViewController.cpp"
