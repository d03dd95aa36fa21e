# The events of a folder: G peaks, thresholds and the recorder's own events.
orv_add_test(tst_g_peaks export/tst_g_peaks.cpp export/EventFixture.h)
orv_add_test(tst_cli_events export/tst_cli_events.cpp export/EventFixture.h
    ENV "ORV_CLI=$<TARGET_FILE:orv-cli>")
add_dependencies(tst_cli_events orv-cli)
# Stepping through the events with the fake player.
orv_add_test(tst_event_navigator export/tst_event_navigator.cpp export/EventFixture.h LIBS orvgui)
target_include_directories(tst_event_navigator PRIVATE ${PROJECT_SOURCE_DIR}/tests/player)
# The card's thresholds read again after a save or for another folder.
orv_add_test(tst_card_thresholds export/tst_card_thresholds.cpp)
