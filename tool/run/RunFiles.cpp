#include "tool/run/Run.h"

namespace run {

namespace {

// Files that were only read wait this many at the most to be closed, so that
// the run never holds too many open.
constexpr std::size_t kMostFilesToClose = 256;
// A local close takes microseconds; one this long waited on a network.
constexpr auto kSlowClose = std::chrono::microseconds(500);

// A file of the run's, which gives its descriptor back when it is closed.
class CountedFile : public RandomAccessFile {
public:
    CountedFile(std::unique_ptr<RandomAccessFile> file, Descriptors held)
        : file_(std::move(file)), held_(std::move(held))
    {
    }

    std::uint64_t size() const override { return file_->size(); }
    bool readAt(std::uint64_t offset, void* into, std::size_t count) override
    {
        return file_->readAt(offset, into, count);
    }
    bool writeAt(std::uint64_t offset, const void* from, std::size_t count) override
    {
        return file_->writeAt(offset, from, count);
    }
    bool flush() override { return file_->flush(); }
    bool close() override
    {
        const bool closed = file_->close();
        held_.giveBack();
        return closed;
    }

private:
    std::unique_ptr<RandomAccessFile> file_;
    Descriptors held_;
};

}  // namespace

platform::OpenedFile Run::openCounted(const platform::Place& place, bool forWriting,
                                      Descriptors held, const std::function<bool()>& giveUp)
{
    platform::OpenedFile opened;
    if (held.count() == 0) {
        // Given up waiting: the run is ending, and nothing is reported of it.
        opened.failure = platform::OpenFailure::Exhausted;
        return opened;
    }
    workFiles_.retryWhileExhausted(
        [&] {
            opened = platform::openFile(place, forWriting);
            return opened.failure == platform::OpenFailure::Exhausted;
        },
        giveUp);
    if (opened.file)
        opened.file = std::make_unique<CountedFile>(std::move(opened.file), std::move(held));
    return opened;
}

platform::OpenedFile Run::openToRead(const platform::Place& place)
{
    // A reading left when the run winds down is never reported.
    const std::function<bool()> giveUp = [this] { return stopping(); };
    Descriptors held = workFiles_.take(
        1, [this] { closeWaitingFiles(); }, giveUp);
    return openCounted(place, false, std::move(held), giveUp);
}

std::vector<platform::OpenedFile> Run::openToWrite(const std::vector<platform::Place>& places)
{
    // Writing goes on when the run winds down, and stops only when it is to
    // end at once.
    const std::function<bool()> giveUp = [this] {
        return interruption_.load() == Interruption::AtOnce;
    };
    Descriptors held = workFiles_.take(
        places.size(), [this] { closeWaitingFiles(); }, giveUp);
    std::vector<Descriptors> each;
    for (std::size_t i = 0; i < places.size(); ++i)
        each.push_back(held.takeOne());
    std::vector<platform::OpenedFile> opened(places.size());
    forEach(places.size(), [&](std::size_t i) {
        opened[i] = openCounted(places[i], true, std::move(each[i]), giveUp);
    });
    return opened;
}

void Run::closeLater(std::unique_ptr<RandomAccessFile> file)
{
    // Those who wait for descriptors would wait for the helpers too.
    if (closesAreSlow_.load() && !workFiles_.hasWaiters()) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!ended_ && toClose_.size() < kMostFilesToClose) {
            toClose_.push_back(std::move(file));
            wakeWorkers(1);
            return;
        }
    }
    const Clock::time_point started = Clock::now();
    file->close();
    if (Clock::now() - started > kSlowClose)
        closesAreSlow_.store(true);
}

// Closes the files waiting for a helper: one who waits for descriptors may
// need theirs, while every helper waits too.
void Run::closeWaitingFiles()
{
    std::deque<std::unique_ptr<RandomAccessFile>> waiting;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        waiting.swap(toClose_);
    }
    for (std::unique_ptr<RandomAccessFile>& file : waiting)
        file->close();
}

}  // namespace run
