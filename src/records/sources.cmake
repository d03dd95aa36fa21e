target_sources(orvcore PRIVATE
    records/FlashSaveValue.h
    records/FlashSaveValue.cpp
    records/ORVFlashDataFile.h
    records/ORVFlashDataFile.cpp
    records/ORVFlashDataTable.h
    records/ORVFlashDataTable.cpp
)
