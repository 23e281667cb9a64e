/*
 * Each job is queued on a one-thread pool, runs its work there and is posted back to the pool
 * object's own thread, where finish() reports the outcome if the owner still lives. A shared Job
 * carries the callbacks, the owner's state and the error text between the threads.
 */
#include "classroom/documents/Background.h"

#include <QThreadPool>

#include <atomic>

namespace mirvala {
namespace {

struct Job {
    std::function<void()> work;
    std::function<void(const QString&)> done;
    std::atomic_bool isWanted = true;
    QMetaObject::Connection ownerWatch;
    QString error;
};

// One thread is enough, since the PDF library serves one caller at a time.
QThreadPool& worker()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
        qAddPostRoutine([] {
            pool->clear();
            pool->waitForDone();
        });
    }
    return *pool;
}

void finish(Job& job)
{
    QObject::disconnect(job.ownerWatch);
    // Both callbacks leave the job before done runs, so what they hold dies here, even if the
    // worker lambda still keeps its reference to the job.
    const auto work = std::exchange(job.work, nullptr);
    const auto done = std::exchange(job.done, nullptr);
    if (job.isWanted)
        done(job.error);
}

} // namespace

void runInBackground(QObject* owner, std::function<void()> work, std::function<void(const QString&)> done)
{
    const auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    job->ownerWatch = QObject::connect(owner, &QObject::destroyed, [job] { job->isWanted = false; });

    worker().start([job, &pool = worker()] {
        try {
            if (job->isWanted)
                job->work();
        } catch (const std::exception& error) {
            job->error = error.what();
        }
        QMetaObject::invokeMethod(&pool, [job] { finish(*job); });
    });
}

} // namespace mirvala
