target_sources(orvgui PRIVATE
    player/VLCTime.h
    player/VLCTime.cpp
    player/VLCMedia.h
    player/VLCMedia.cpp
    player/MediaPlayer.h
    player/VideoFrameBuffer.h
    player/VideoFrameBuffer.cpp
    player/VLCVideoView.h
    player/VLCVideoView.cpp
    player/VLCLibrary.h
    player/VLCLibrary.cpp
    player/VLCMediaPlayer.h
    player/VLCMediaPlayer.cpp
    player/ORVPlayInfo.h
    player/ORVPlaybackController.h
    player/ORVPlaybackController.cpp
)
target_sources(orvgui PRIVATE
    player/ORVMediaTableModel.h
    player/ORVMediaTableModel.cpp
    player/ORVMediaTableView.h
    player/ORVMediaTableView.cpp
    player/ORVWindowSizeStep.h
    player/ORVWindowSizeStep.cpp
    player/ORVTimeReadout.h
    player/ORVTimeReadout.cpp
    player/ORVPlayerPreferences.h
    player/ORVPlayerPreferences.cpp
    player/ORVScrollableVideoContainerView.h
    player/ORVScrollableVideoContainerView.cpp
    player/ORVMainWindowView.h
    player/ORVMainWindowView.cpp
    player/ORVAppDelegate.h
    player/ORVAppDelegate.cpp
)
# The second camera: its player following the first, and the stage both
# pictures are arranged on.
target_sources(orvgui PRIVATE
    player/ORVChannelStage.h
    player/ORVChannelStage.cpp
    player/ORVChannelPair.h
    player/ORVChannelPair.cpp
)
