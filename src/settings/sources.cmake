target_sources(orvcore PRIVATE
    settings/FileData.h
    settings/FileData.cpp
    settings/FileDataFields.h
    settings/FileDataFields.cpp
    settings/SettingChoices.h
    settings/SettingChoices.cpp
    settings/SettingFile.h
    settings/SettingFile.cpp
    settings/ORVValidator.h
    settings/ORVValidator.cpp
    settings/RecorderCardSettings.h
    settings/RecorderCardSettings.cpp
)
