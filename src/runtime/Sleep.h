// The time that the computer spends asleep, which the application's clock leaves out.
#pragma once

#include "runtime/Clock.h"

namespace mirvala {

/// While the computer is suspended, Clock's elapsed time and its timers stand still and the calendar goes on. What
/// keeps an appointment with the calendar, such as the end of a class, counts the time asleep as well.
class Sleep {
public:
    /// The time spent asleep since the process started.
    static Millis total();
    /// The time since the process started, awake or asleep: what a deadline of the calendar is measured on.
    static Millis sinceStart() { return Clock::elapsed() + total(); }
    /// Sends the computer to sleep for `span`, as it finds itself on waking: the calendar and the time asleep have
    /// moved on, while the elapsed time and the timers stood still.
    static void pass(Millis span);
};

} // namespace mirvala
