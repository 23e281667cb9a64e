// The one worker thread on which documents are opened, searched and rendered.
#pragma once

#include <QObject>

#include <functional>
#include <optional>

namespace mirvala {

/// Jobs run in order. One whose owner has died is skipped, so the queue holds no more than the living ask for.
void runInBackground(QObject* owner, std::function<void()> work, std::function<void(const QString& error)> done);

/// Hands `done` what `work` returns, or `failed` the reason why it threw. Both run on the application's thread, where
/// the result and everything that `work` holds are also destroyed.
template <class Work, class Done>
void inBackground(QObject* owner, Work work, Done done, std::function<void(const QString& error)> failed)
{
    const auto result = std::make_shared<std::optional<std::invoke_result_t<Work>>>();
    runInBackground(
        owner, [result, work] { *result = work(); },
        [result, done, failed](const QString& error) { *result ? done(std::move(**result)) : failed(error); });
}

} // namespace mirvala
