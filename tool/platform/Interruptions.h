#pragma once
// How the user's interruptions stop a run. One request to stop often comes
// as two signals: timeout sends SIGTERM to the tool and then to its whole
// process group, which the tool is in. Any interruption within half a
// second of the first is taken as that same request, to wind down; a later
// one is a person who will not wait, and ends the run at once (still with
// its summary: the run ends, not the process by its signal).
// Safe in a signal handler: the atomics below need no lock.

#include <atomic>
#include <cstdint>
#include <limits>

// How far the user has asked the run to stop. WindDown: begin nothing new,
// finish the documents being written, report and end. AtOnce: report at
// once, naming the documents whose writing is cut short, and end.
enum class Interruption : int { None, WindDown, AtOnce };

constexpr std::int64_t kSameRequestMilliseconds = 500;
constexpr std::int64_t kNoInterruptionYet = std::numeric_limits<std::int64_t>::min();

static_assert(std::atomic<std::int64_t>::is_always_lock_free
                  && std::atomic<Interruption>::is_always_lock_free,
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

// Raises level to at least raised; never lowers it.
inline void raiseInterruption(std::atomic<Interruption>& level, Interruption raised)
{
    Interruption seen = level.load();
    while (seen < raised && !level.compare_exchange_weak(seen, raised)) {}
}

// Raises level for an interruption that came now; never lowers it.
inline void interrupt(std::atomic<Interruption>& level, std::atomic<std::int64_t>& firstAt,
                      std::int64_t now)
{
    raiseInterruption(level,
                      interruptionEndsAtOnce(firstAt, now) ? Interruption::AtOnce
                                                           : Interruption::WindDown);
}
