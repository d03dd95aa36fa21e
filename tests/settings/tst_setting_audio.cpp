/*
 * Tests the audio settings page against a _FILEDATA record. Each case builds a record from
 * defaults(), edits it, attaches it with setFileData, reads every control through shown(), then
 * calls populate and checks which fields it rewrote. The recording and guidance check boxes write
 * their switch into the record at once and enable or disable the matching level control. The level
 * segments and the hourly notice reach the record only on populate. The language is one field
 * shared by a button grid and a separate Malaysia radio, and choosing either clears the other.
 */
#include "SettingPageTesting.h"

#include "settings/ORVSegmentedControl.h"
#include "settings/ORVSettingForAudioViewController.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QTest>

namespace {

// Clicks as the user does, so that the control's action runs.
void click(QAbstractButton *button)
{
    // A null button fails the test here, but QVERIFY returns only from this helper, so the calling
    // test goes on.
    QVERIFY(button);
    // The press lands 8 pixels in from the left edge at mid-height, not at the centre. mouseClick
    // sends a press and a release, so the button's clicked handlers run as they would for a real
    // click.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Everything the page shows, in one list so a table row can state it:
// recording, mic segment, guidance, hourly, speaker segment, language cell,
// Malaysia, mic enabled, speaker enabled (check boxes as 0 or 1).
QList<int> shown(const ORVSettingForAudioViewController &page)
{
    // The order must match the QList<int> columns in the data table. Booleans become 0 or 1.
    // selectedSegment and checkedId give -1 when nothing is chosen, which is how a value the page
    // cannot show appears in a row.
    return {page.useVoiceRecordingChk()->isChecked(),
            page.micSeg()->selectedSegment(),
            page.useVoiceGuidanceChk()->isChecked(),
            page.useEveryHourNoticeChk()->isChecked(),
            page.speakerSeg()->selectedSegment(),
            page.voiceLangRadio()->checkedId(),
            page.malaysiaRadio()->isChecked(),
            page.micSeg()->isEnabled(),
            page.speakerSeg()->isEnabled()};
}

} // namespace

// The slots in pairs: a _data table and the test that runs each of its rows, then single tests for
// clicks, keyboard use, layout and a page with no record.
class TestSettingAudio : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsAndWritesBack_data();
    void showsAndWritesBack();
    void switchesWriteAtOnce_data();
    void switchesWriteAtOnce();
    void levelsWaitForPopulate();
    void languageChoice();
    void languageCellsInRecordOrder();
    void withoutRecord();
};

// Each row has the edit applied to the default record, the nine values the controls should show,
// and the edit that populate is expected to make to that record.
void TestSettingAudio::showsAndWritesBack_data()
{
    QTest::addColumn<RecordEdit>("edit");
    QTest::addColumn<QList<int>>("controls");
    // What populate changes in the record when nothing was touched.
    QTest::addColumn<RecordEdit>("written");

    // As an edit it leaves the defaults as they are. As the written column it means populate must
    // leave the record byte for byte as it found it.
    const RecordEdit none = [](_FILEDATA &) {};
    // The default speaker volume 48 selects the middle segment, and populate writes back that
    // segment's own value, 51. Every row that leaves the speaker volume alone therefore expects
    // this write.
    const RecordEdit speaker51 = [](_FILEDATA &d) { d.aud_output_vol = 51; };

    QTest::newRow("defaults: 48 shows the middle volume, written as 51")
        << none << QList<int>{1, 2, 1, 1, 1, 0, 0, 1, 1} << speaker51;
    // A stored 39 selects segment 0 and is already that segment's value, so populate changes
    // nothing.
    QTest::newRow("speaker 39") << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 39; })
                                << QList<int>{1, 2, 1, 1, 0, 0, 0, 1, 1} << none;
    // Zero still selects segment 0. Populate replaces it with 39, the value segment 0 writes.
    QTest::newRow("speaker 0 is the quietest")
        << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 0; })
        << QList<int>{1, 2, 1, 1, 0, 0, 0, 1, 1}
        << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 39; });
    // 52 selects segment 2, which writes 63.
    QTest::newRow("speaker 52 is the loudest")
        << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 52; })
        << QList<int>{1, 2, 1, 1, 2, 0, 0, 1, 1}
        << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 63; });
    // 64 selects no segment, so the column shows -1 and populate leaves the field at 64.
    QTest::newRow("speaker 64 is kept") << RecordEdit([](_FILEDATA &d) { d.aud_output_vol = 64; })
                                        << QList<int>{1, 2, 1, 1, -1, 0, 0, 1, 1} << none;
    // Mic 1 selects segment 0 and is kept. Only the speaker volume is rewritten.
    QTest::newRow("mic 1") << RecordEdit([](_FILEDATA &d) { d.aud_input_vol = 1; })
                           << QList<int>{1, 0, 1, 1, 1, 0, 0, 1, 1} << speaker51;
    // Mic values 0 and 4 select no segment, and populate keeps them.
    QTest::newRow("mic 0 is kept") << RecordEdit([](_FILEDATA &d) { d.aud_input_vol = 0; })
                                   << QList<int>{1, -1, 1, 1, 1, 0, 0, 1, 1} << speaker51;
    QTest::newRow("mic 4 is kept") << RecordEdit([](_FILEDATA &d) { d.aud_input_vol = 4; })
                                   << QList<int>{1, -1, 1, 1, 1, 0, 0, 1, 1} << speaker51;
    // With every switch off, both check boxes show 0 and both level controls are disabled, yet the
    // speaker still shows segment 2 for 63. 63 is segment 2's own value, so nothing is rewritten.
    QTest::newRow("switches off disable the levels") << RecordEdit([](_FILEDATA &d) {
        d.audio_mux_enable = 0;
        d.voiceEnable = 0;
        d.alarm_ontime_flag = 0;
        d.aud_output_vol = 63;
    }) << QList<int>{0, 2, 0, 0, 2, 0, 0, 0, 0} << none;
    // Any non-zero value shows a checked box, and populate normalises each switch to 1 (for
    // example 0x100 becomes 1).
    QTest::newRow("any non-zero switch is on, written as 1") << RecordEdit([](_FILEDATA &d) {
        d.audio_mux_enable = 7;
        d.voiceEnable = 0x100;
        d.alarm_ontime_flag = 2;
    }) << QList<int>{1, 2, 1, 1, 1, 0, 0, 1, 1} << RecordEdit([](_FILEDATA &d) {
        d.audio_mux_enable = 1;
        d.voiceEnable = 1;
        d.alarm_ontime_flag = 1;
        d.aud_output_vol = 51;
    });
    // Brightness1 holds the language, and 19 checks grid cell 19.
    QTest::newRow("last cell") << RecordEdit([](_FILEDATA &d) { d.Brightness1 = 19; })
                               << QList<int>{1, 2, 1, 1, 1, 19, 0, 1, 1} << speaker51;
    // 20 selects the Malaysia radio, so no grid cell is checked (-1).
    QTest::newRow("Malaysia") << RecordEdit([](_FILEDATA &d) { d.Brightness1 = 20; })
                              << QList<int>{1, 2, 1, 1, 1, -1, 1, 1, 1} << speaker51;
    // 21 and the largest 32-bit value select neither the grid nor Malaysia, and populate keeps
    // them.
    QTest::newRow("language 21 is kept") << RecordEdit([](_FILEDATA &d) { d.Brightness1 = 21; })
                                         << QList<int>{1, 2, 1, 1, 1, -1, 0, 1, 1} << speaker51;
    QTest::newRow("language 0xFFFFFFFF is kept")
        << RecordEdit([](_FILEDATA &d) { d.Brightness1 = 0xFFFFFFFFu; })
        << QList<int>{1, 2, 1, 1, 1, -1, 0, 1, 1} << speaker51;
}

void TestSettingAudio::showsAndWritesBack()
{
    QFETCH(RecordEdit, edit);
    QFETCH(QList<int>, controls);
    QFETCH(RecordEdit, written);

    // The record lives on the stack for the whole test. The page writes into it through the
    // pointer given to setFileData.
    _FILEDATA d = defaults();
    edit(d);
    ORVSettingForAudioViewController page;
    page.setFileData(&d);
    // The controls are compared before populate, so setFileData alone must fill them.
    QCOMPARE(shown(page), controls);

    // The copy is taken after the edit, so the only difference left is what populate writes.
    _FILEDATA expected = d;
    written(expected);
    QVERIFY(page.populate());
    QCOMPARE(d, expected);
}

// Each row pairs a check box getter, the level control that box enables, and the record field the
// box writes. All three are given as pointers to members.
void TestSettingAudio::switchesWriteAtOnce_data()
{
    using Check = QCheckBox *(ORVSettingForAudioViewController::*)() const;
    using Level = ORVSegmentedControl *(ORVSettingForAudioViewController::*)() const;
    using Field = std::uint32_t _FILEDATA::*;
    QTest::addColumn<Check>("check");
    QTest::addColumn<Level>("level");
    QTest::addColumn<Field>("field");

    // Voice recording drives the mic level and audio_mux_enable.
    QTest::newRow("voice recording")
        << Check(&ORVSettingForAudioViewController::useVoiceRecordingChk)
        << Level(&ORVSettingForAudioViewController::micSeg) << Field(&_FILEDATA::audio_mux_enable);
    // Voice guidance drives the speaker level and voiceEnable.
    QTest::newRow("voice guidance")
        << Check(&ORVSettingForAudioViewController::useVoiceGuidanceChk)
        << Level(&ORVSettingForAudioViewController::speakerSeg) << Field(&_FILEDATA::voiceEnable);
}

void TestSettingAudio::switchesWriteAtOnce()
{
    using Check = QCheckBox *(ORVSettingForAudioViewController::*)() const;
    using Level = ORVSegmentedControl *(ORVSettingForAudioViewController::*)() const;
    using Field = std::uint32_t _FILEDATA::*;
    QFETCH(Check, check);
    QFETCH(Level, level);
    QFETCH(Field, field);

    // Both switches are 1 in the defaults, so the first click turns one off.
    _FILEDATA d = defaults();
    ORVSettingForAudioViewController page;
    page.setFileData(&d);
    // Calls the getter through the member pointer fetched from the row.
    QCheckBox *box = (page.*check)();
    ORVSegmentedControl *control = (page.*level)();
    QVERIFY(control->isEnabled());

    // The field becomes 0 straight away, without populate.
    click(box);
    QCOMPARE(d.*field, 0u);
    QVERIFY(!control->isEnabled());
    // The level keeps its choice while disabled and is written as it is.
    QVERIFY(control->selectedSegment() >= 0);

    // The space key toggles the box from the keyboard. It must reach the same action and write 1.
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(d.*field, 1u);
    QVERIFY(control->isEnabled());
}

// The level segments and the hourly check box change only the controls; the record sees them only
// when populate runs.
void TestSettingAudio::levelsWaitForPopulate()
{
    _FILEDATA d = defaults();
    // With mic 0 no mic segment is selected at first. The click on segment 2 is then the only
    // source of the written value.
    d.aud_input_vol = 0; // nothing shown until the user picks a level
    ORVSettingForAudioViewController page;
    page.setFileData(&d);

    click(page.micSeg()->buttonForSegment(2));
    click(page.speakerSeg()->buttonForSegment(0));
    click(page.useEveryHourNoticeChk());
    // The expected record is rebuilt from defaults rather than copied from d, so any write made by
    // the clicks shows as a difference.
    const _FILEDATA before = [] {
        _FILEDATA r = defaults();
        r.aud_input_vol = 0;
        return r;
    }();
    QCOMPARE(d, before);

    QVERIFY(page.populate());
    // Mic segment 2 writes 3, speaker segment 0 writes 39, and the hourly flag, on by default and
    // clicked once, writes 0.
    QCOMPARE(d.aud_input_vol, 3u);
    QCOMPARE(d.aud_output_vol, 39u);
    QCOMPARE(d.alarm_ontime_flag, 0u);
}

void TestSettingAudio::languageChoice()
{
    _FILEDATA d = defaults();
    // Starts from Malaysia, so the first click has to clear it.
    d.Brightness1 = 20;
    ORVSettingForAudioViewController page;
    page.setFileData(&d);
    QButtonGroup *grid = page.voiceLangRadio();

    // Choosing a grid cell unchecks Malaysia and writes the cell id into Brightness1 at once.
    // Populate keeps the value.
    click(grid->button(13)); // German
    QVERIFY(!page.malaysiaRadio()->isChecked());
    QCOMPARE(grid->checkedId(), 13);
    QCOMPARE(d.Brightness1, 13u);
    QVERIFY(page.populate());
    QCOMPARE(d.Brightness1, 13u);

    // Malaysia clears the grid (checkedId -1) and writes 20 at once. A second click leaves it
    // checked, as a radio button does.
    click(page.malaysiaRadio());
    QCOMPARE(grid->checkedId(), -1);
    QVERIFY(page.malaysiaRadio()->isChecked());
    QCOMPARE(d.Brightness1, 20u);
    // Clicking it again keeps it on.
    click(page.malaysiaRadio());
    QVERIFY(page.malaysiaRadio()->isChecked());
    QVERIFY(page.populate());
    QCOMPARE(d.Brightness1, 20u);

    // From the keyboard too: an arrow key moves along the grid and chooses.
    page.show();
    // Focus and key events need an active window, so the test waits for activation before using
    // the arrow key.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // The click checks cell 5 first, so the arrow key starts from a known cell.
    click(grid->button(5));
    grid->button(5)->setFocus();
    // Right moves to the next cell and selects it: id 6, written at once as 6.
    QTest::keyClick(grid->button(5), Qt::Key_Right);
    QCOMPARE(grid->checkedId(), 6);
    QCOMPARE(d.Brightness1, 6u);
}

// Grid ids are the values stored in Brightness1. Cell i shows keys[i] and sits at row i /
// kVoiceLangColumns, column i % kVoiceLangColumns.
void TestSettingAudio::languageCellsInRecordOrder()
{
    const QStringList keys = {
        "Korean",
        "English",
        "French",
        "Spanish.Europe",
        "Arabic",
        "Chinese",
        "Russian",
        "Japanese",
        "Thai",
        "BahasaIndonesia",
        "Vietnamese",
        "Mongolian",
        "Spanish.SouthAmerica",
        "German",
        "Turkish",
        "Italian",
        "Hindi",
        "Cantonese",
        "Czech",
        "Portuguese",
    };
    ORVSettingForAudioViewController page;
    QButtonGroup *grid = page.voiceLangRadio();
    QCOMPARE(grid->buttons().size(), keys.size());
    // The first QGridLayout found among the page's children is taken to be the language grid.
    auto *layout = page.findChild<QGridLayout *>();
    QVERIFY(layout);
    const int columns = ORVSettingForAudioViewController::kVoiceLangColumns;
    for (int i = 0; i < keys.size(); ++i) {
        QAbstractButton *cell = grid->button(i);
        QVERIFY(cell);
        // No translations are loaded here, so a cell shows its key.
        QCOMPARE(cell->text(), keys[i]);
        QCOMPARE(cell->font().pointSize(), 12);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(layout->indexOf(cell), &row, &column, &rowSpan, &columnSpan);
        // For cell 13, row * columns + column must come back to 13. This ties the reading order of
        // the grid to the stored values.
        QCOMPARE(row * columns + column, i);
    }
    QCOMPARE(page.malaysiaRadio()->text(), QStringLiteral("Malaysia"));
    QCOMPARE(page.malaysiaRadio()->font().pointSize(), 12);
    // Malaysia is outside the button group, so the group's exclusivity does not cover it.
    // languageChoice shows the page clearing it instead.
    QVERIFY(!grid->buttons().contains(page.malaysiaRadio()));

    // Both level controls have three segments with the same labels, shown as untranslated ids.
    for (ORVSegmentedControl *seg : {page.micSeg(), page.speakerSeg()}) {
        QCOMPARE(seg->segmentCount(), 3);
        QCOMPARE(seg->labelForSegment(0), QStringLiteral("1(setting.aux.volume_down)"));
        QCOMPARE(seg->labelForSegment(1), QStringLiteral("2"));
        QCOMPARE(seg->labelForSegment(2), QStringLiteral("3(setting.aux.volume_up)"));
    }
}

// Without setFileData, populate returns false and validateUserInput gives no message.
void TestSettingAudio::withoutRecord()
{
    ORVSettingForAudioViewController page;
    QVERIFY(!page.populate());
    QVERIFY(!page.validateUserInput());
    // Clicks without a record change only the controls.
    click(page.useVoiceRecordingChk());
    // Clicks still work without a record. The Malaysia click still clears the grid cell chosen
    // before it.
    click(page.voiceLangRadio()->button(3));
    click(page.malaysiaRadio());
    QCOMPARE(page.voiceLangRadio()->checkedId(), -1);
}

QTEST_MAIN(TestSettingAudio)
#include "tst_setting_audio.moc"
