#pragma once

#include "sdcard/TKUSBDiskEntity.h"
#include "sdcard/VolumeSource.h"

#include <QList>
#include <QUrl>

#include <optional>

// Finding the recorder's card among the mounted volumes. Nothing is kept
// between calls: each one enumerates the source afresh, in the source's order.

// Mount locations of every removable volume.
QList<QUrl> removableVolumeURLs(const VolumeSource &source);
// Those of removableVolumeURLs attached over USB.
QList<QUrl> usbVolumeURLs(const VolumeSource &source);
// One entity for each removable USB volume that has a device node.
QList<TKUSBDiskEntity> usbDiskEntities(const VolumeSource &source);
QList<TKUSBDiskEntity> usbDiskEntities(const QList<VolumeDescription> &volumes);
// The volume as the card tools see it.
TKUSBDiskEntity diskEntityOf(const VolumeDescription &volume);
// Whether the volume is removable and attached over USB: the only kind the
// card tools ever change.
bool isRemovableUsb(const VolumeDescription &volume);
// The first USB volume holding the file `name` at its top level.
std::optional<QUrl> usbVolumeContainingFile(const VolumeSource &source, const QString &name);
// The card taken to be the recorder's: the first writable "NIVO" volume with a
// config.bin, else the first writable "NIVO", else the first "NIVO", else the
// first writable volume, else the first volume.
std::optional<TKUSBDiskEntity> findRecorderDisk(const VolumeSource &source);
std::optional<TKUSBDiskEntity> findRecorderDisk(const QList<TKUSBDiskEntity> &entities);

// A size in at most six characters with powers of 1024: "0 B", "512 B",
// "1.5 kB", "3.7 GB", "15 GB", "1000 k".
QString humanReadableSize(quint64 bytes);
