#pragma once

#include "export/ImpactThresholds.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

class VolumeSource;

// Reads the impact thresholds that belong to the open folder again: the
// record of the card in a USB reader, else a config.bin beside the folder's
// recordings. The main window's start-up look reads them once; a save in the
// settings window or another folder opened changes them. The read waits on the
// volume service, so it runs on the pool; asked again while it runs, it reads
// once more when it ends, and only the newest read is reported.
class CardThresholdsLook : public QObject
{
    Q_OBJECT
public:
    explicit CardThresholdsLook(VolumeSource &volumes, QObject *parent = nullptr);
    // The volume source may go with the caller: a read still running ends first.
    ~CardThresholdsLook() override;

    void refresh(const QString &openFolder);
    // Until the newest read is reported: the pool's task ends a moment
    // before its result reaches this thread.
    bool reading() const { return m_reading; }

    // The thresholds the recorder uses for `openFolder`'s recordings; nothing
    // when neither a card nor the folder holds a record.
    static std::optional<ImpactThresholds> read(VolumeSource &volumes, const QString &openFolder);

Q_SIGNALS:
    void thresholdsRead(const std::optional<ImpactThresholds> &thresholds);

private:
    void start();

    VolumeSource &m_volumes;
    QString m_folder;
    QFuture<std::optional<ImpactThresholds>> m_running;
    bool m_again = false;
    bool m_reading = false;
};
