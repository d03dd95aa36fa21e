target_sources(orvgui PRIVATE
    records/ORVSettingForFlashDataViewController.h
    records/ORVSettingForFlashDataViewController.cpp
)
