target_sources(orvcore PRIVATE
    library/ORVMedia.h
    library/ORVMedia.cpp
    library/ORVMediaListDelegate.h
    library/ORVMediaList.h
    library/ORVMediaList.cpp
    library/DirectoryWalker.h
    library/DirectoryWalker.cpp
    library/ORVMediaPairing.h
    library/ORVMediaPairing.cpp
)
