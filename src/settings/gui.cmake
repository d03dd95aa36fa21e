target_sources(orvgui PRIVATE
    settings/ORVSettingControllerDelegate.h
    settings/viewControllerForORVSettingDelegate.h
    settings/ORVSegmentedControl.h
    settings/ORVSegmentedControl.cpp
    settings/ORVCarNumberTextField.h
    settings/ORVCarNumberTextField.cpp
    settings/ORVSettingPlaceholderViewController.h
    settings/ORVSettingPlaceholderViewController.cpp
    settings/ORVSettingForVideoViewController.h
    settings/ORVSettingForVideoViewController.cpp
    settings/ORVSettingForBasicViewController.h
    settings/ORVSettingForBasicViewController.cpp
    settings/ORVSettingForGpsViewController.h
    settings/ORVSettingForGpsViewController.cpp
    settings/ORVSettingController.h
    settings/ORVSettingController.cpp
)
