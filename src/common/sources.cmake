target_sources(orvcore PRIVATE
    common/ByteReader.h
    common/Logging.h
    common/Logging.cpp
    common/ORVLanguage.h
    common/ORVLanguage.cpp
    common/AtomicFileWriter.h
    common/AtomicFileWriter.cpp
    common/FileLock.h
    common/FileLock.cpp
    common/RegularFile.h
    common/RegularFile.cpp
    common/PrintfNumber.h
    common/PrintfNumber.cpp
    common/NumberText.h
    common/TimedProgress.h
    common/TimedProgress.cpp
)
