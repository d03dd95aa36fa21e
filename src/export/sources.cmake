# orvexport: the clip export, which decodes and encodes with FFmpeg's
# libraries. A library of its own, so that only the programs that export
# (the window and orv-cli) link FFmpeg.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET GLOBAL
    libavformat libavcodec libavfilter libswscale libswresample libavutil)
add_library(orvexport STATIC
    export/ClipLayout.h
    export/ClipLayout.cpp
    export/ClipPlan.h
    export/ClipPlan.cpp
    export/ClipTelemetry.h
    export/ClipTelemetry.cpp
    export/LibavInput.h
    export/LibavInput.cpp
    export/ClipEncoder.h
    export/ClipEncoder.cpp
    export/Sha256Manifest.h
    export/Sha256Manifest.cpp
    export/ClipExporter.h
    export/ClipExporter.cpp
)
target_link_libraries(orvexport PUBLIC orvcore PkgConfig::LIBAV PRIVATE orv_warnings)
