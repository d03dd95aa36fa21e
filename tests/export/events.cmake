# The events of a folder: G peaks, thresholds and the recorder's own events.
orv_add_test(tst_g_peaks export/tst_g_peaks.cpp export/EventFixture.h)
orv_add_test(tst_cli_events export/tst_cli_events.cpp export/EventFixture.h
    ENV "ORV_CLI=$<TARGET_FILE:orv-cli>")
add_dependencies(tst_cli_events orv-cli)
