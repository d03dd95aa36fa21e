target_sources(orvcore PRIVATE
    common/ByteReader.h
    common/Logging.h
    common/Logging.cpp
    common/AtomicFileWriter.h
    common/AtomicFileWriter.cpp
)
