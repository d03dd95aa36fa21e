# The window's part of the clip export, in orvgui.
target_sources(orvgui PRIVATE
    export/ClipExportDialog.h
    export/ClipExportDialog.cpp
    export/ClipExportMarks.h
    export/ClipExportMarks.cpp
)
