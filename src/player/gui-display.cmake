# The telemetry display of the player window: the G-sensor graph and the
# presenter that keeps the fields, the cursor and the map page in step.
target_sources(orvgui PRIVATE
    player/GraphView.h
    player/GraphView.cpp
    player/ORVTelemetryDisplay.h
    player/ORVTelemetryDisplay.cpp
)
