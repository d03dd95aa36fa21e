# Both cameras of a moment in one view: the pictures' places and the rear
# player's following of the front one. No widgets, so they live in orvcore
# and are tested without a window.
target_sources(orvcore PRIVATE
    player/ORVChannelLayout.h
    player/ORVChannelLayout.cpp
    player/ORVDriftCorrector.h
    player/ORVDriftCorrector.cpp
)
