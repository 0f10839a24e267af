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
// A local piece of work takes microseconds; one this long waited on a
// network.
constexpr auto kSlowPiece = std::chrono::microseconds(500);
constexpr std::size_t kQuickPiecesAlone = 32;
const std::size_t kProcessors = std::max(1u, std::thread::hardware_concurrency());
// After an interruption, threads that have not ended this long after the
// summary wait on a share that stopped answering: they have changed nothing,
// and the process ends without them.
constexpr auto kThreadsEndWithin = std::chrono::milliseconds(200);

// The search's share of the open files: its folders, listings and lists.
// The documents' files have the rest.
std::size_t searchShare(std::size_t budget) { return std::max<std::size_t>(2, budget / 2); }

}  // namespace

std::string Document::path() const { return folder ? pathIn(folder->path, name) : name; }

Run::Run(const ToolRequest& request, const ToolConsole& console,
         const std::atomic<Interruption>& interruption)
    : Run(request, console, interruption, platform::openFileBudget())
{
}

Run::Run(const ToolRequest& request, const ToolConsole& console,
         const std::atomic<Interruption>& interruption, std::size_t openFiles)
    : request_(request),
      console_(console),
      interruption_(interruption),
      lead_(std::max<std::size_t>(kLeastLead, kLeadPerJob * request.jobs)),
      searchFiles_(searchShare(openFiles)),
      workFiles_(std::max<std::size_t>(1, openFiles - std::min(openFiles, searchShare(openFiles))))
{
}

RunResult Run::run()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startThread([this] { produce(); });
    }
    report();
    result_.threadsLeftBehind = !endThreads();
    return result_;
}

bool Run::endThreads()
{
    std::unique_lock<std::mutex> lock(mutex_);
    ended_ = true;
    workReady_.notify_all();
    searchRoom_.notify_all();
    const auto allEnded = [&] { return threadsRunning_ == 0; };
    // A run that went to its end has nothing stuck: every thread ends once
    // its work is done.
    if (!stopping_)
        threadEnded_.wait(lock, allEnded);
    else if (!threadEnded_.wait_for(lock, kThreadsEndWithin, allEnded))
        return false;
    std::vector<std::thread> threads;
    threads.swap(workers_);
    lock.unlock();
    for (std::thread& thread : threads)
        thread.join();
    return true;
}

// Under the lock. Every thread of the run is counted, so that its end knows
// which still wait.
void Run::startThread(std::function<void()> body)
{
    ++threadsRunning_;
    workers_.emplace_back([this, body = std::move(body)] {
        body();
        std::lock_guard<std::mutex> lock(mutex_);
        --threadsRunning_;
        threadEnded_.notify_all();
    });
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
    // Once the run has ended, whoever still works does it alone.
    if (ended_)
        return;
    const int mostWorkers = request_.jobs + kHelperThreads;
    for (std::size_t i = 0; i < wanted; ++i) {
        if (idleWorkers_ > wakingWorkers_) {
            ++wakingWorkers_;
            workReady_.notify_one();
        } else if (static_cast<int>(workers_.size()) <= mostWorkers) {
            ++startingWorkers_;
            startThread([this] { work(); });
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
            document->inHand = true;
            const bool reading = document->stage == Document::Stage::Queued;
            if (reading || document->readAgain)
                beginReading(*document);
            lock.unlock();
            // Each lets the document out of its hands under the lock, once
            // done with it: it may be reported and gone at once.
            if (reading)
                read(*document);
            else
                finishWork(*document);
            reportReady();
            lock.lock();
            continue;
        }
        if (!toClose_.empty()) {
            std::unique_ptr<RandomAccessFile> file = std::move(toClose_.front());
            toClose_.pop_front();
            lock.unlock();
            file->close();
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
    if (stopping_ || interruption_.load() != Interruption::None
        || documentsInHand_ >= request_.jobs)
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

void Run::letGo(Document& document)
{
    --documentsInHand_;
    document.inHand = false;
}

void Run::beginReading(Document& document)
{
    document.readFrom = writes_;
    readings_.insert(writes_);
}

void Run::endReading(Document& document, DocumentFindings findings)
{
    readings_.erase(readings_.find(document.readFrom));
    // A file written while this reading was under way, and forgotten since,
    // is known written after the reading began, at the latest now.
    for (const FileFindings* file : findings.files()) {
        if (file->opened && files_.count(file->id) == 0 && writtenDuringReadings(file->id))
            files_[file->id].writtenAt = writes_;
    }
    // What a document read again claimed before is claimed again by the new
    // findings, if they still hold it.
    for (const FileFindings* file : document.findings.files()) {
        const auto found = file->opened ? files_.find(file->id) : files_.end();
        if (found != files_.end() && found->second.writer == &document)
            found->second.writer = nullptr;
    }
    // The new findings hold their files before the old ones let go, so that
    // a file read twice keeps what the run knows of it.
    hold(findings);
    release(document.findings);
    document.findings = std::move(findings);
    // The written files that no reading under way can need any more.
    if (readings_.empty()) {
        writtenOlder_.clear();
        writtenNewer_.clear();
        newerFrom_ = writes_;
    } else if (*readings_.begin() >= newerFrom_) {
        std::swap(writtenOlder_, writtenNewer_);
        writtenNewer_.clear();
        newerFrom_ = writes_;
    }
}

void Run::read(Document& document)
{
    DocumentFindings findings = readDocument(document.place(), request_.target, *this);
    std::lock_guard<std::mutex> lock(mutex_);
    letGo(document);
    endReading(document, std::move(findings));
    document.stage = Document::Stage::Read;
    // A path the user named that is not there yields no document. A list
    // written with Windows line ends leaves a carriage return on each name
    // where names may hold one.
    if (document.named && document.findings.file.failure == platform::OpenFailure::Missing) {
        document.line = LineKind::GaveNone;
        ++apartCount_;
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
// After an interruption, a document not yet being written is left as it is;
// one being written is finished.
void Run::finishWork(Document& document)
{
    if (document.readAgain) {
        DocumentFindings findings = readDocument(document.place(), request_.target, *this);
        std::lock_guard<std::mutex> lock(mutex_);
        endReading(document, std::move(findings));
    }
    DocumentFindings& findings = document.findings;
    const bool writes = findings.error.empty() && findings.needsWriting();
    if (writes) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_ || interruption_.load() != Interruption::None) {
                letGo(document);
                return;
            }
            document.writing = true;
            ++documentsWriting_;
        }
        findings.error = request_.checkOnly ? predictWriting(document.place(), findings)
                                            : writeDocument(document.place(), findings, *this);
    }
    const Outcome outcome = !findings.error.empty() ? Outcome::Failed
        : findings.needsWriting()                   ? Outcome::Lowered
                                                    : Outcome::AlreadyThere;
    std::lock_guard<std::mutex> lock(mutex_);
    letGo(document);
    if (writes) {
        document.writing = false;
        --documentsWriting_;
        // Winding down waits for the documents being written.
        if (documentsWriting_ == 0)
            reportReady_.notify_one();
    }
    finish(document, outcome);
}

}  // namespace run

RunResult runLibrary(const ToolRequest& request, const ToolConsole& console,
                     const std::atomic<Interruption>& interruption)
{
    auto run = std::make_unique<run::Run>(request, console, interruption);
    RunResult result = run->run();
    // Threads still waiting on a share use the run until the process ends.
    if (result.threadsLeftBehind)
        run.release();
    return result;
}
