#pragma once

#include <QObject>
#include <QTimer>

// A progress display that no step reports on: it moves on by itself, one tick
// at a time, and ends by itself once the nominal length has passed. A stop
// ends it at the next tick, so that a display asked to close right after it
// opened is still seen for a moment. The player's loading indicator, the
// settings window's loading sheet and the format window's bar all go this way.
class TimedProgress : public QObject
{
    Q_OBJECT
public:
    TimedProgress(int tickMs, double nominalSeconds, QObject *parent = nullptr);

    // From 0 again; a display already running keeps its ticks going.
    void start();
    // Ends the display at the next tick.
    void stop() { m_stopRequested = true; }

    bool isRunning() const { return m_timer.isActive(); }
    // True from stop() or the end until the next start().
    bool isStopped() const { return m_stopRequested; }
    // In percent, 0 to 100.
    double progress() const { return m_progress; }

Q_SIGNALS:
    // At the start (0) and after every tick.
    void progressChanged(double percent);
    void finished();

private:
    void tick();

    QTimer m_timer;
    double m_step;
    double m_progress = 0.0;
    bool m_stopRequested = true;
};
