#pragma once

// Every test includes this after QtTest (the build adds it to each one).
//
// QTRY_VERIFY and its kin look at their condition only every 50 ms, so each
// wait that is not already over costs up to 50 ms more than the condition
// took; over a suite of window tests that is seconds of nothing. Here the
// same loop looks every 5 ms. Each look still runs the event loop with a
// time limit (QTest::qWait), which keeps handling events as they come: the
// embedded browser's work arrives as a stream of events, and a single pass
// per look (QTest::qWaitFor) made its page load several times slower.

#include <QtTest/qtestcase.h>

#undef QTRY_LOOP_IMPL
#define QTRY_LOOP_IMPL(expr, timeoutValue, step)                                                   \
    if (!(expr)) {                                                                                 \
        QTest::qWait(0);                                                                           \
    }                                                                                              \
    int qt_test_i = 0;                                                                             \
    for (const int qt_test_look = qMin(5, int(step));                                              \
         qt_test_i < timeoutValue && !(QTest::runningTest() && QTest::currentTestFailed()) &&      \
         !(expr);                                                                                  \
         qt_test_i += qt_test_look) {                                                              \
        QTest::qWait(qt_test_look);                                                                \
    }
