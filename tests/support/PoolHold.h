#pragma once

#include <QSemaphore>
#include <QThreadPool>

#include <memory>

// Holds every thread of a pool (the global one unless told) until released,
// so that work queued meanwhile (a telemetry walk, say) waits for the test.
//
// The semaphore is shared with the held tasks: a task the pool starts only
// after the release (or after the hold is gone) must still find it alive.
class PoolHold
{
public:
    explicit PoolHold(QThreadPool *pool = QThreadPool::globalInstance())
    {
        _threads = pool->maxThreadCount();
        for (int i = 0; i < _threads; ++i)
            pool->start([release = _release] { release->acquire(); });
    }
    ~PoolHold() { release(); }
    PoolHold(const PoolHold &) = delete;
    PoolHold &operator=(const PoolHold &) = delete;

    void release()
    {
        _release->release(_threads);
        _threads = 0;
    }

private:
    std::shared_ptr<QSemaphore> _release = std::make_shared<QSemaphore>();
    int _threads = 0;
};
