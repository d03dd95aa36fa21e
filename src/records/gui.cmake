target_sources(orvgui PRIVATE
    records/ORVFlashDataTableModel.h
    records/ORVFlashDataTableModel.cpp
    records/ORVSettingForFlashDataViewController.h
    records/ORVSettingForFlashDataViewController.cpp
)
