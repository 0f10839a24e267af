#pragma once
// The files and folders that one part of the run may hold open at once,
// counted out of the process's limit, so that the run never meets the
// limit itself: a document that found no descriptor would fail for no fault
// of its own, and an index that could not be opened would leave its page
// files to be taken for documents.
//
// Whoever needs more than are free waits, in the order of asking, so that a
// document that needs many at once is not passed over for ever by those that
// need one. Descriptors come back when the Descriptors that took them is
// destroyed.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>

class DescriptorBudget;

// Descriptors taken from a budget, given back when this is destroyed.
class Descriptors {
public:
    Descriptors() = default;
    Descriptors(DescriptorBudget& budget, std::size_t count) : budget_(&budget), count_(count) {}
    ~Descriptors() { giveBack(); }
    Descriptors(Descriptors&& other) noexcept;
    Descriptors& operator=(Descriptors&& other) noexcept;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;

    std::size_t count() const { return count_; }
    // Splits one off, for a file that goes its own way.
    Descriptors takeOne();
    void giveBack();

private:
    DescriptorBudget* budget_ = nullptr;
    std::size_t count_ = 0;
};

class DescriptorBudget {
public:
    explicit DescriptorBudget(std::size_t total) : total_(total) {}
    DescriptorBudget(const DescriptorBudget&) = delete;
    DescriptorBudget& operator=(const DescriptorBudget&) = delete;

    std::size_t total() const { return total_; }
    std::size_t held() const;

    // Waits until count (at most the total) are free and takes them.
    // meanwhile is called before each wait of a moment (to close files
    // waiting to be closed, whose descriptors a waiter may need); the wait
    // ends empty-handed when giveUp says so.
    Descriptors take(std::size_t count, const std::function<void()>& meanwhile,
                     const std::function<bool()>& giveUp);
    // Takes count if they are free now and nobody waits before.
    Descriptors tryTake(std::size_t count);
    bool hasWaiters() const;
    // Calls open again while it says that the system had no descriptor to
    // spare although the budget had (another process may hold the system's
    // last, or the C library one of its own), each time a descriptor of the
    // budget comes back, for some seconds at the most.
    void retryWhileExhausted(const std::function<bool()>& open,
                             const std::function<bool()>& giveUp);

private:
    friend class Descriptors;
    void giveBack(std::size_t count);
    // Under the lock: the next ticket in line, past those given up.
    void serveNext();

    const std::size_t total_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t held_ = 0;
    // Tickets in the order of asking: the waiter holding nextServed_ goes
    // first.
    std::uint64_t nextTicket_ = 0;
    std::uint64_t nextServed_ = 0;
    std::set<std::uint64_t> givenUp_;  // tickets whose waiters left before their turn
    std::uint64_t returns_ = 0;
};
