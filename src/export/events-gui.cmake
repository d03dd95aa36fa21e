# The window's part of the events: stepping through them, the controls and the marks.
target_sources(orvgui PRIVATE
    export/EventMark.h
    export/ORVEventNavigator.h
    export/ORVEventNavigator.cpp
    export/ORVThresholdSpinBox.h
    export/ORVThresholdSpinBox.cpp
    export/ORVEventControls.h
    export/ORVEventControls.cpp
    export/ORVSliderEventMarks.h
    export/ORVSliderEventMarks.cpp
    export/ORVEventPresenter.h
    export/ORVEventPresenter.cpp
)
