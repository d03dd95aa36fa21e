/*
 * Advances a percentage by a fixed step on each timer tick, and stops the timer and emits finished
 * once it reaches the end or a stop was asked for.
 */
#include "common/TimedProgress.h"

#include <algorithm>

// Step in percent per tick: 50 ms ticks over 2 s give 100*50/2000 = 2.5, so 40 ticks; a nominal
// length under 1 ms counts as 1 ms.
TimedProgress::TimedProgress(int tickMs, double nominalSeconds, QObject *parent)
    : QObject(parent), m_step(100.0 * tickMs / std::max(1.0, nominalSeconds * 1000.0))
{
    m_timer.setInterval(tickMs);
    connect(&m_timer, &QTimer::timeout, this, &TimedProgress::tick);
}

void TimedProgress::start()
{
    m_stopRequested = false;
    m_progress = 0.0;
    Q_EMIT progressChanged(m_progress);
    if (!m_timer.isActive())
        m_timer.start();
}

void TimedProgress::tick()
{
    m_progress = std::min(100.0, m_progress + m_step);
    Q_EMIT progressChanged(m_progress);
    // The steps add up to a hair below 100 in floating point; that is the end.
    if (m_progress < 100.0 - 1e-6 && !m_stopRequested)
        return;
    m_timer.stop();
    m_stopRequested = true;
    Q_EMIT finished();
}

#include "moc_TimedProgress.cpp"
