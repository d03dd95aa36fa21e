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
    player/PicturePrinter.h
    player/CupsPrinter.h
    player/CupsPrinter.cpp
)
target_link_libraries(orvgui PUBLIC Qt6::PrintSupport)
# Only the player window prints, so only it links the print server's client
# library; the core and the command-line tool do not.
target_link_libraries(orvgui PRIVATE Cups::Cups)
