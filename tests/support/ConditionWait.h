#pragma once

// Every test includes this after QtTest (the build adds it to each one).
//
// QTRY_VERIFY and its kin look at their condition only every 50 ms, so each
// wait that is not already over costs up to 50 ms more than the condition
// took; over a suite of window tests that is seconds of nothing. Here they
// look after every pass of the event loop, as QTest::qWaitFor does, within
// the same bound, and a timeout still reports as before.

#include <QElapsedTimer>
#include <QtTest/qtestcase.h>

#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                   \
    [[maybe_unused]] int qt_test_i = 0;                                                            \
    {                                                                                              \
        (void)(step);                                                                              \
        QElapsedTimer qt_test_timer;                                                               \
        qt_test_timer.start();                                                                     \
        (void)QTest::qWaitFor(                                                                     \
            [&]() { return (QTest::runningTest() && QTest::currentTestFailed()) || bool(expr); },  \
            timeoutValue);                                                                         \
        qt_test_i = int(qt_test_timer.elapsed());                                                  \
    }
