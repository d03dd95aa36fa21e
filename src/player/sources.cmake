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
