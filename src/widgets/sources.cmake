target_sources(orvgui PRIVATE
    widgets/ORVAlertSheet.h
    widgets/ORVAlertSheet.cpp
    widgets/TKImage.h
    widgets/TKImage.cpp
    widgets/TKImageButton.h
    widgets/TKImageButton.cpp
    widgets/PMProgressIndicator.h
    widgets/PMProgressIndicator.cpp
    widgets/TKThreePartImageView.h
    widgets/TKThreePartImageView.cpp
    widgets/TKVideoBackgroundImageView.h
    widgets/TKVideoBackgroundImageView.cpp
    widgets/CustomWindow.h
    widgets/CustomWindow.cpp
)
