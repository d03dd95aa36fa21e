# The card tools' windows (formatting, the recorder's clock) and the player
# window's picture capture and printing.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
find_package(Cups REQUIRED)

target_sources(orvgui PRIVATE
    sdcard/ORVFormatWindowController.h
    sdcard/ORVFormatWindowController.cpp
    sdcard/ORVTimeSetupController.h
    sdcard/ORVTimeSetupController.cpp
    player/FrameCapture.h
    player/FrameCapture.cpp
)
target_link_libraries(orvgui PUBLIC Qt6::PrintSupport)

# Talking to the print server needs no window, so it lives with the other
# non-GUI logic and is tested without one.
target_sources(orvcore PRIVATE
    common/CupsPrinter.h
    common/CupsPrinter.cpp
)
target_link_libraries(orvcore PRIVATE Cups::Cups)
