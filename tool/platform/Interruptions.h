#pragma once
// When an interruption ends the run at once. One request to stop often
// comes as two signals: timeout sends SIGTERM to the tool and then to its
// whole process group, which the tool is in. Any interruption within half a
// second of the first is taken as that same request, to wind down; a later
// one is a person who will not wait, and ends the process at once.
// Safe in a signal handler: the atomic below needs no lock.

#include <atomic>
#include <cstdint>
#include <limits>

constexpr std::int64_t kSameRequestMilliseconds = 500;
constexpr std::int64_t kNoInterruptionYet = std::numeric_limits<std::int64_t>::min();

static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "a signal handler may only use atomics that need no lock");

// firstAt: when the first interruption came (kNoInterruptionYet before),
// set by the first call; now: when this one came, in milliseconds on a
// clock that never goes back. Two interruptions at once on two threads
// agree on which came first.
inline bool interruptionEndsAtOnce(std::atomic<std::int64_t>& firstAt, std::int64_t now)
{
    std::int64_t first = kNoInterruptionYet;
    if (firstAt.compare_exchange_strong(first, now))
        return false;
    return now - first >= kSameRequestMilliseconds;
}
