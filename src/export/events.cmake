# The events of a folder of recordings: G peaks found in the telemetry and
# the recorder's own event and motion recordings.
target_sources(orvcore PRIVATE
    export/ImpactThresholds.h
    export/ImpactThresholds.cpp
    export/GPeakDetector.h
    export/GPeakDetector.cpp
    export/FolderEvent.h
    export/FolderEvent.cpp
    export/FolderEvents.h
    export/FolderEvents.cpp
    export/CardThresholdsLook.h
    export/CardThresholdsLook.cpp
)
