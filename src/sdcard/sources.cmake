target_sources(orvcore PRIVATE
    sdcard/TKUSBDiskEntity.h
    sdcard/TKUSBDiskEntity.cpp
    sdcard/VolumeSource.h
    sdcard/RemovableVolumes.h
    sdcard/RemovableVolumes.cpp
    sdcard/UDisks2VolumeSource.h
    sdcard/UDisks2VolumeSource.cpp
)
