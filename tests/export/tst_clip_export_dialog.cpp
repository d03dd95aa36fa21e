/*
 * Drives the clip export dialog against a generated six-second recording in a temporary card
 * folder, with a separate output folder whose contents written() lists. initTestCase builds both
 * folders and the recording once, and cleanup empties the output folder after every test function.
 * Because exports run in the background, each test starts one and then waits on a QSignalSpy of
 * exportFinished before checking the result, the progress bar, the status text and the files.
 */
#include "common/ORVLanguage.h"
#include "export/ClipExportDialog.h"
#include "export/ClipPlan.h"

#include "LavfiRecording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The recording's start in microseconds since the epoch: the file name's 2025-01-09 07:05:03 UTC
// in milliseconds, times 1000.
const std::int64_t kStart =
    QDateTime(QDate(2025, 1, 9), QTime(7, 5, 3), Qt::UTC).toMSecsSinceEpoch() * 1000;
const std::int64_t kSecond = 1000000;

} // namespace

class TestClipExportDialog : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_card;
    QString m_out;

    // Sorted by name so the lists compare in a fixed order; with Hidden, a leftover dot-file
    // counts too.
    QStringList written() const
    {
        return QDir(m_out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // English texts, so the checks below can match words such as "cover only" and "exists".
        ORVLanguage::installTranslations(QStringLiteral("en"));
        m_card = m_dir.filePath(QStringLiteral("card"));
        m_out = m_dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(m_card) && QDir().mkpath(m_out));
        // The name carries the time that kStart encodes, and video and tone last six seconds, so
        // the recording spans kStart to kStart + 6 * kSecond.
        QVERIFY(makeLavfiRecording(m_card + "/alwa_20250109_070503_F.avi",
                                   "testsrc2=size=320x180:rate=30:duration=6",
                                   "sine=frequency=440:duration=6", 60000));
    }

    void cleanup()
    {
        for (const QString &name : written())
            QFile::remove(QDir(m_out).filePath(name));
    }

    // The dialog opens on the layout the window shows, without the overlay
    // (the recorder burns its clock in already), on a name after the start.
    void startsFromTheWindow_data()
    {
        QTest::addColumn<ClipLayout>("shown");
        QTest::newRow("front") << ClipLayout::Front;
        QTest::newRow("picture in picture") << ClipLayout::PictureInPicture;
    }
    void startsFromTheWindow()
    {
        QFETCH(ClipLayout, shown);
        // The range covers the first two seconds, and the suggested name takes its date and time
        // from the range's start.
        ClipExportDialog dialog(m_card, kStart, kStart + 2 * kSecond, shown, false);
        QCOMPARE(ClipLayout(dialog.layoutBox()->currentData().toInt()), shown);
        QVERIFY(!dialog.overlayBox()->isChecked());
        QCOMPARE(QFileInfo(dialog.fileField()->text()).fileName(),
                 QStringLiteral("orv_20250109_070503.mp4"));
    }

    // The export runs on the pool: the dialog comes back at once, the event
    // loop carries the progress, and the files appear only at the end.
    void exportsOffTheWindowThread()
    {
        ClipExportDialog dialog(m_card, kStart + kSecond, kStart + 3 * kSecond, ClipLayout::Front,
                                false);
        dialog.fileField()->setText(m_out + "/clip.mp4");
        QSignalSpy finished(&dialog, &ClipExportDialog::exportFinished);
        dialog.startExport();
        QVERIFY(dialog.running());
        QVERIFY(!dialog.exportButton()->isEnabled());
        // wait() runs the event loop for up to 60 s, which delivers both the progress and the
        // finished signal.
        QVERIFY(finished.wait(60000));
        QVERIFY2(dialog.result(), qPrintable(dialog.result().error));
        QCOMPARE(dialog.progressBar()->value(), dialog.progressBar()->maximum());
        // Besides the video, the export writes three sidecars that share its base name.
        QCOMPARE(written(), (QStringList{"clip.csv", "clip.gpx", "clip.mp4", "clip.sha256"}));
        QVERIFY(!dialog.statusLabel()->text().contains(QStringLiteral("cover only")));

        // A range past the recording's end says what the clip holds.
        ClipExportDialog past(m_card, kStart + 5 * kSecond, kStart + 9 * kSecond, ClipLayout::Front,
                              false);
        // The range 07:05:08 to 07:05:12 overlaps the recording only from its fifth to its sixth
        // second, so the status names 07:05:08 to 07:05:09.
        past.fileField()->setText(m_out + "/past.mp4");
        QSignalSpy pastFinished(&past, &ClipExportDialog::exportFinished);
        past.startExport();
        QVERIFY(pastFinished.wait(60000));
        QVERIFY2(past.result(), qPrintable(past.result().error));
        QVERIFY2(past.statusLabel()->text().contains(
                     QStringLiteral("cover only 2025-01-09 07:05:08 to 2025-01-09 07:05:09")),
                 qPrintable(past.statusLabel()->text()));
    }

    // Cancel stops the export and the dialog stays for another try; nothing
    // is left in the folder. A refused export says why and can be retried.
    void cancelsAndFailsCleanly()
    {
        ClipExportDialog dialog(m_card, kStart, kStart + 6 * kSecond, ClipLayout::Front, false);
        dialog.fileField()->setText(m_out + "/cancelled.mp4");
        QSignalSpy finished(&dialog, &ClipExportDialog::exportFinished);
        dialog.show();
        dialog.startExport();
        // While an export runs, reject() cancels it instead of closing the dialog, so the dialog
        // stays visible.
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QVERIFY(finished.wait(60000));
        QVERIFY(dialog.result().cancelled);
        QCOMPARE(written(), QStringList());
        QVERIFY(dialog.exportButton()->isEnabled());

        // A file of the user's that has the planned base name; exporting to "taken" would also
        // need taken.gpx, so the export is refused.
        QFile mine(m_out + "/taken.gpx");
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.close();
        dialog.fileField()->setText(m_out + "/taken");
        dialog.startExport();
        QVERIFY(finished.wait(60000));
        QVERIFY(dialog.result().error.contains(QStringLiteral("exists")));
        // The refused export writes nothing, keeps the existing file, and leaves the name field
        // editable for a retry.
        QCOMPARE(written(), QStringList{"taken.gpx"});
        QVERIFY(dialog.fileField()->isEnabled());
    }
};

QTEST_MAIN(TestClipExportDialog)
#include "tst_clip_export_dialog.moc"
