#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Holds every thread of the global pool until released, so that work queued
// meanwhile (a telemetry walk, say) waits for the test.
class PoolHold
{
public:
    PoolHold()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        _threads = pool->maxThreadCount();
        for (int i = 0; i < _threads; ++i)
            pool->start([this] { _release.acquire(); });
    }
    ~PoolHold() { release(); }
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;

    void release()
    {
        _release.release(_threads);
        _threads = 0;
    }

private:
    QSemaphore _release;
    int _threads = 0;
};
