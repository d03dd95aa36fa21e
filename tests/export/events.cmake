# The events of a folder: G peaks, thresholds and the recorder's own events.
orv_add_test(tst_g_peaks export/tst_g_peaks.cpp export/EventFixture.h)
