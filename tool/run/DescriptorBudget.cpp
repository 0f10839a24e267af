/*
 * Lends out a fixed number of descriptors and takes them back through the Descriptors that carry
 * them. take draws a ticket and loops until its turn has come and enough are free, while tryTake
 * succeeds only when nobody is in line. The count held, the tickets and the count of returns are
 * guarded by one mutex, and changed_ wakes the waiting threads to look again.
 */
#include "tool/run/DescriptorBudget.h"

#include <algorithm>
#include <utility>

namespace {

// How long a waiter sleeps before it looks again at what it may do itself.
constexpr auto kWaitingMoment = std::chrono::milliseconds(50);
// How long an open refused for want of descriptors is tried again, and how
// often when none of the budget's come back.
constexpr auto kExhaustedPatience = std::chrono::seconds(2);
constexpr auto kExhaustedRetry = std::chrono::milliseconds(100);

}  // namespace

// The source is left with no budget and a count of 0, so its destructor gives nothing back a
// second time.
Descriptors::Descriptors(Descriptors&& other) noexcept
    : budget_(std::exchange(other.budget_, nullptr)), count_(std::exchange(other.count_, 0))
{
}

Descriptors& Descriptors::operator=(Descriptors&& other) noexcept
{
    if (this != &other) {
        // What this holds goes back first; overwritten, it would stay counted as held for ever.
        giveBack();
        budget_ = std::exchange(other.budget_, nullptr);
        count_ = std::exchange(other.count_, 0);
    }
    return *this;
}

Descriptors Descriptors::takeOne()
{
    if (count_ == 0)
        return {};
    // The budget's count stays the same: 3 held here become 2 here and 1 in the result.
    --count_;
    return Descriptors(*budget_, 1);
}

void Descriptors::giveBack()
{
    if (budget_ && count_ > 0)
        budget_->giveBack(count_);
    // Makes a second call do nothing, such as the destructor's after an explicit one.
    count_ = 0;
}

std::size_t DescriptorBudget::held() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

Descriptors DescriptorBudget::take(std::size_t count, const std::function<void()>& meanwhile,
                                   const std::function<bool()>& giveUp)
{
    // More than the total could never be free at once. With a total of 8, a request for 10 waits
    // for all 8 and returns those.
    count = std::min(count, total_);
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t ticket = nextTicket_++;
    for (;;) {
        // Free descriptors are not enough: a later ticket waits even if its small request would
        // fit.
        if (ticket == nextServed_ && held_ + count <= total_) {
            held_ += count;
            serveNext();
            lock.unlock();
            // The next in line may be served too.
            changed_.notify_all();
            return Descriptors(*this, count);
        }
        if (giveUp()) {
            // Those behind must not wait for a ticket that will never be
            // served.
            if (ticket == nextServed_)
                serveNext();
            else
                givenUp_.insert(ticket);
            lock.unlock();
            changed_.notify_all();
            return {};
        }
        // meanwhile may give descriptors back, which locks mutex_; called under the lock it would
        // block for ever.
        lock.unlock();
        meanwhile();
        lock.lock();
        // The time limit also covers a notification sent before this wait began, and lets giveUp
        // be asked regularly.
        changed_.wait_for(lock, kWaitingMoment);
    }
}

Descriptors DescriptorBudget::tryTake(std::size_t count)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Equal tickets mean an empty line. No ticket is drawn here, as the request is settled at
    // once.
    if (nextTicket_ != nextServed_ || held_ + count > total_)
        return {};
    held_ += count;
    return Descriptors(*this, count);
}

void DescriptorBudget::serveNext()
{
    ++nextServed_;
    // If 4 was served and 5 and 6 have given up, the next in line is 7.
    while (givenUp_.erase(nextServed_) != 0)
        ++nextServed_;
}

bool DescriptorBudget::hasWaiters() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return nextTicket_ != nextServed_;
}

void DescriptorBudget::retryWhileExhausted(const std::function<bool()>& open,
                                           const std::function<bool()>& giveUp)
{
    const auto started = std::chrono::steady_clock::now();
    for (;;) {
        std::unique_lock<std::mutex> lock(mutex_);
        // Read before open, so that a descriptor returned while open runs ends the wait below
        // immediately.
        const std::uint64_t before = returns_;
        lock.unlock();
        if (!open() || giveUp() || std::chrono::steady_clock::now() - started > kExhaustedPatience)
            return;
        lock.lock();
        changed_.wait_for(lock, kExhaustedRetry, [&] { return returns_ != before; });
    }
}

void DescriptorBudget::giveBack(std::size_t count)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ -= count;
        // held_ would not show a return whose descriptors were taken again at once; this count
        // only goes up.
        ++returns_;
    }
    changed_.notify_all();
}
