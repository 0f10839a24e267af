#include "tool/run/Run.h"

#include <algorithm>
#include <thread>

#include "tool/run/DocumentSearch.h"

namespace run {

namespace {

// Threads beside those that take documents: they read and write the parts
// of a large document several at a time (even when documents are taken one
// at a time), list folders ahead, and close files that were only read. On a
// share each of these is a round trip.
constexpr int kHelperThreads = 16;
// Files that were only read wait this many at the most to be closed, so that
// the run never holds too many open.
constexpr std::size_t kMostFilesToClose = 256;
// A local close or piece of work takes microseconds; one this long waited on
// a network.
constexpr auto kSlowClose = std::chrono::microseconds(500);
constexpr auto kSlowPiece = std::chrono::microseconds(500);
constexpr std::size_t kQuickPiecesAlone = 32;
const std::size_t kProcessors = std::max(1u, std::thread::hardware_concurrency());

}  // namespace

std::string Document::path() const { return folder ? pathIn(folder->path, name) : name; }

RunResult Run::run()
{
    std::thread producer([this] { produce(); });
    report();
    producer.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
        workers.swap(workers_);
    }
    workReady_.notify_all();
    for (std::thread& worker : workers)
        worker.join();
    return result_;
}

// As many workers as may take documents, counting those on their way: a
// folder's documents come many at once, and a worker woken for none goes
// back to sleep for nothing.
void Run::wakeForDocument()
{
    if (documentsInHand_ + wakingWorkers_ + startingWorkers_ < request_.jobs)
        wakeWorkers(1);
}

void Run::queueForReading(Document& document)
{
    document.found = nextFound_++;
    toRead_.push_back(&document);
    wakeForDocument();
}

void Run::wakeWorkers(std::size_t wanted)
{
    const int mostWorkers = request_.jobs + kHelperThreads;
    for (std::size_t i = 0; i < wanted; ++i) {
        if (idleWorkers_ > wakingWorkers_) {
            ++wakingWorkers_;
            workReady_.notify_one();
        } else if (static_cast<int>(workers_.size()) < mostWorkers) {
            ++startingWorkers_;
            workers_.emplace_back([this] { work(); });
        } else {
            return;
        }
    }
}

void Run::forEach(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    Fan fan;
    fan.count = count;
    fan.piece = &piece;
    // Pieces are worked on here, one after another, as long as each is quick:
    // handing out pieces that take microseconds costs more than it saves. A
    // piece that takes long waits on a distant disk, and then the rest are
    // shared out.
    std::size_t finishedHere = 0;
    std::size_t i = 0;
    bool slow = false;
    while (!slow && (i = fan.next++) < count) {
        const Clock::time_point started = Clock::now();
        piece(i);
        ++finishedHere;
        slow = Clock::now() - started > kSlowPiece;
        // Many quick pieces still keep every processor busy.
        if (finishedHere == kQuickPiecesAlone && count - fan.next.load() > kQuickPiecesAlone)
            break;
    }
    if (i >= count)
        return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fans_.push_back(&fan);
        const std::size_t left = count - std::min(count, fan.next.load());
        wakeWorkers(slow ? left : std::min<std::size_t>(left, kProcessors - 1));
    }
    while ((i = fan.next++) < count) {
        piece(i);
        ++finishedHere;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    fans_.erase(std::remove(fans_.begin(), fans_.end(), &fan), fans_.end());
    fan.finished += finishedHere;
    fan.done.wait(lock, [&] { return fan.finished == count; });
}

void Run::closeLater(std::unique_ptr<RandomAccessFile> file)
{
    if (closesAreSlow_.load()) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (toClose_.size() < kMostFilesToClose) {
            toClose_.push_back(std::move(file));
            wakeWorkers(1);
            return;
        }
    }
    const Clock::time_point started = Clock::now();
    file.reset();
    if (Clock::now() - started > kSlowClose)
        closesAreSlow_.store(true);
}

void Run::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
    --startingWorkers_;
    for (;;) {
        if (Fan* fan = fanWithPieces()) {
            const std::size_t i = fan->next++;
            // The caller takes pieces without the lock: this one may be gone.
            if (i >= fan->count)
                continue;
            lock.unlock();
            (*fan->piece)(i);
            lock.lock();
            if (++fan->finished == fan->count)
                fan->done.notify_all();
            continue;
        }
        if (Document* document = nextDocument()) {
            ++documentsInHand_;
            const bool reading = document->stage == Document::Stage::Queued;
            if (reading || document->readAgain)
                beginReading(*document);
            lock.unlock();
            if (reading)
                read(*document);
            else
                finishWork(*document);
            reportReady();
            lock.lock();
            --documentsInHand_;
            // Winding down waits for the documents in hand.
            if (documentsInHand_ == 0 && stopping_)
                reportReady_.notify_one();
            continue;
        }
        if (!toClose_.empty()) {
            std::unique_ptr<RandomAccessFile> file = std::move(toClose_.front());
            toClose_.pop_front();
            lock.unlock();
            file.reset();
            lock.lock();
            continue;
        }
        if (ended_)
            return;
        ++idleWorkers_;
        workReady_.wait(lock);
        --idleWorkers_;
        wakingWorkers_ = std::max(0, wakingWorkers_ - 1);
    }
}

Fan* Run::fanWithPieces()
{
    while (!fans_.empty()) {
        Fan* fan = fans_.front();
        if (fan->next.load() < fan->count)
            return fan;
        fans_.erase(fans_.begin());
    }
    return nullptr;
}

// The earliest document whose next step can start, within the number of
// documents in hand at once.
Document* Run::nextDocument()
{
    // An interruption stops new work at once, even while the report waits
    // for its reader.
    if (stopping_ || interrupted_.load() || documentsInHand_ >= request_.jobs)
        return nullptr;
    const bool readFirst =
        !toRead_.empty() && (toFinish_.empty() || toRead_.front()->found < toFinish_.top()->found);
    if (readFirst) {
        Document* document = toRead_.front();
        toRead_.pop_front();
        return document;
    }
    if (toFinish_.empty())
        return nullptr;
    Document* document = toFinish_.top();
    toFinish_.pop();
    return document;
}

void Run::beginReading(Document& document)
{
    document.readFrom = writes_;
    readings_.insert(writes_);
}

void Run::endReading(Document& document, DocumentFindings findings)
{
    readings_.erase(readings_.find(document.readFrom));
    // The new findings hold their files before the old ones let go, so that
    // a file read twice keeps what the run knows of it.
    hold(findings);
    release(document.findings);
    document.findings = std::move(findings);
    // Retired files may be forgotten now that this reading is over.
    std::vector<platform::FileId> retired;
    retired.swap(retired_);
    for (const platform::FileId& id : retired)
        forget(id);
}

void Run::read(Document& document)
{
    DocumentFindings findings = readDocument(document.place(), request_.target, *this);
    std::lock_guard<std::mutex> lock(mutex_);
    endReading(document, std::move(findings));
    document.stage = Document::Stage::Read;
    // A path the user named that is not there yields no document. A list
    // written with Windows line ends leaves a carriage return on each name
    // where names may hold one.
    if (document.named && document.findings.file.failure == platform::OpenFailure::Missing) {
        document.yieldsNone = true;
        ++noneCount_;
        if (document.listed && !document.name.empty() && document.name.back() == '\r')
            document.findings.error +=
                " (the name ends in a carriage return: was the list written with Windows line "
                "ends?)";
    }
    if (document.group)
        --document.group->unread;
    declareReady();
}

// Writes the document (or, for a check, finds what writing would meet).
void Run::finishWork(Document& document)
{
    if (document.readAgain) {
        DocumentFindings findings = readDocument(document.place(), request_.target, *this);
        std::lock_guard<std::mutex> lock(mutex_);
        endReading(document, std::move(findings));
    }
    DocumentFindings& findings = document.findings;
    if (findings.error.empty() && findings.needsWriting()) {
        findings.error = request_.checkOnly ? predictWriting(document.place(), findings)
                                            : writeDocument(document.place(), findings, *this);
    }
    const Outcome outcome = !findings.error.empty() ? Outcome::Failed
        : findings.needsWriting()                   ? Outcome::Lowered
                                                    : Outcome::AlreadyThere;
    std::lock_guard<std::mutex> lock(mutex_);
    finish(document, outcome);
}

}  // namespace run

RunResult runLibrary(const ToolRequest& request, const ToolConsole& console,
                     const std::atomic<bool>& interrupted)
{
    return run::Run(request, console, interrupted).run();
}
