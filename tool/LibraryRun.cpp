#include "tool/LibraryRun.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <set>
#include <thread>
#include <unordered_map>

#include "tool/DocumentSearch.h"
#include "tool/DocumentWork.h"
#include "tool/PathList.h"

namespace {

using Clock = std::chrono::steady_clock;

// Threads beside those that take documents: they read and write the parts
// of a large document several at a time (even when documents are taken one
// at a time), list folders ahead, and close files that were only read. On a
// share each of these is a round trip.
constexpr int kHelperThreads = 16;
// Files that were only read wait this many at the most to be closed, so that
// the run never holds too many open.
constexpr std::size_t kMostFilesToClose = 256;
// Named paths are looked at this many at once, and sub-folders listed.
constexpr std::size_t kPathsAtOnce = 256;
constexpr std::size_t kFoldersAtOnce = 32;
// Progress shows only in runs long enough to need it, and is redrawn no
// more often than a person can read it.
constexpr auto kProgressDelay = std::chrono::seconds(1);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

struct FileIdHash {
    std::size_t operator()(const platform::FileId& id) const
    {
        return std::hash<std::uint64_t>()(id.index * 31 + id.device);
    }
};

struct Document;

// The documents that a folder search found in one folder: none is known
// to be a document of its own until all of them are read, since any of
// them may be the index of an indirect document that names others.
struct FolderGroup {
    std::vector<Document*> documents;
    std::size_t unread = 0;
    bool complete = false;  // the search has found all of them
    bool settled = false;   // the components among them are known
};

struct Document {
    enum class Stage { Queued, Read, Declared, Done };

    std::uint64_t ordinal = 0;
    std::string path;
    std::shared_ptr<FolderGroup> folder;
    // Its error is set from the start when the path yields nothing to work
    // on, and at the end when writing failed.
    DocumentFindings findings;
    Stage stage = Stage::Queued;
    bool excluded = false;  // a component of an index found beside it
    // An earlier document writes one of its files, so it is read again once
    // that one is done, as a run one document at a time would read it.
    bool readAgain = false;
    int waitingFor = 0;
    Outcome outcome = Outcome::Failed;
};

// A call of forEach: its pieces, handed out to whoever is free.
struct Fan {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* piece = nullptr;
    std::atomic<std::size_t> next{0};
    std::size_t finished = 0;
    std::condition_variable done;
};

struct LaterFirst {
    bool operator()(const Document* a, const Document* b) const { return a->ordinal > b->ordinal; }
};

class Run : public PieceRunner {
public:
    Run(const ToolRequest& request, const ToolConsole& console,
        const std::atomic<bool>& interrupted)
        : request_(request), console_(console), interrupted_(interrupted)
    {
    }

    RunResult run();
    void forEach(std::size_t count, const std::function<void(std::size_t)>& piece) override;
    void closeLater(std::unique_ptr<RandomAccessFile> file) override;

private:
    // Finding documents, on a thread of its own.
    void produce();
    void addPaths(std::vector<std::string>& paths);
    void addList(const std::string& list);
    void search(const std::string& root);
    void searchFolder(const std::string& folder,
                      std::optional<std::vector<platform::FolderEntry>>& entries);
    void add(std::string path, const std::shared_ptr<FolderGroup>& folder, std::string searchError);
    bool stopping();

    // Working, on the worker threads.
    void work();
    Fan* fanWithPieces();
    Document* nextDocument();
    void read(Document& document);
    void finishWork(Document& document);

    // Under the lock: the order of the documents.
    void declareReady();
    void settle(FolderGroup& folder);
    void claimFiles(Document& document);
    void schedule(Document& document);
    void finish(Document& document, Outcome outcome);
    void forgetWriter(const Document& document);
    void stop();

    // Reporting, on the calling thread.
    void report();
    std::string lineOf(const Document& document) const;
    // Writes report lines, the progress line out of their way; the last
    // leaves it cleared.
    void writeLines(const std::string& text, bool last);
    void drawProgress(bool force);
    void clearProgress();

    const ToolRequest& request_;
    const ToolConsole& console_;
    const std::atomic<bool>& interrupted_;

    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable reportReady_;
    std::deque<std::unique_ptr<Document>> documents_;  // from the first one not yet reported
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t declared_ = 0;  // documents below this ordinal are in their final order
    std::deque<Document*> toRead_;
    std::priority_queue<Document*, std::vector<Document*>, LaterFirst> toFinish_;
    struct Writer {
        std::uint64_t ordinal = 0;
        Document* document = nullptr;  // until it is reported
    };
    std::unordered_map<platform::FileId, Writer, FileIdHash> writers_;
    // The documents that wait for each one to be done (few: those that share
    // a file with it).
    std::unordered_multimap<const Document*, Document*> followers_;
    std::vector<Fan*> fans_;
    std::deque<std::unique_ptr<RandomAccessFile>> toClose_;
    int documentsInHand_ = 0;
    int excludedCount_ = 0;
    bool producing_ = true;
    bool stopping_ = false;
    bool ended_ = false;
    // stopping_, for a list read that waits for its writer without the lock.
    std::atomic<bool> givingUp_{false};

    // The reporting thread's own.
    RunResult result_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_;
    std::string progressShown_;
};

RunResult Run::run()
{
    const int threadCount = request_.jobs + kHelperThreads;
    std::vector<std::thread> workers;
    for (int i = 0; i < threadCount; ++i)
        workers.emplace_back([this] { work(); });
    std::thread producer([this] { produce(); });
    report();
    producer.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ended_ = true;
    }
    workReady_.notify_all();
    for (std::thread& worker : workers)
        worker.join();
    return result_;
}

void Run::forEach(std::size_t count, const std::function<void(std::size_t)>& piece)
{
    if (count <= 1) {
        if (count == 1)
            piece(0);
        return;
    }
    Fan fan;
    fan.count = count;
    fan.piece = &piece;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fans_.push_back(&fan);
    }
    workReady_.notify_all();
    std::size_t finishedHere = 0;
    for (std::size_t i; (i = fan.next++) < count; ++finishedHere)
        piece(i);
    std::unique_lock<std::mutex> lock(mutex_);
    fans_.erase(std::remove(fans_.begin(), fans_.end(), &fan), fans_.end());
    fan.finished += finishedHere;
    fan.done.wait(lock, [&] { return fan.finished == count; });
}

void Run::closeLater(std::unique_ptr<RandomAccessFile> file)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (toClose_.size() < kMostFilesToClose) {
            toClose_.push_back(std::move(file));
            workReady_.notify_one();
            return;
        }
    }
    file.reset();
}

// ---- Finding documents

bool Run::stopping()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return stopping_ || interrupted_.load();
}

void Run::produce()
{
    std::vector<std::string> paths;
    for (const PathSource& source : request_.sources) {
        if (source.kind == PathSource::Kind::Path) {
            paths.push_back(source.text);
            if (paths.size() == kPathsAtOnce)
                addPaths(paths);
        } else {
            addPaths(paths);
            addList(source.text);
        }
    }
    addPaths(paths);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        producing_ = false;
    }
    reportReady_.notify_one();
    workReady_.notify_all();
}

void Run::addPaths(std::vector<std::string>& paths)
{
    std::vector<platform::PathKind> kinds(paths.size());
    forEach(paths.size(), [&](std::size_t i) { kinds[i] = platform::pathKind(paths[i]); });
    for (std::size_t i = 0; i < paths.size() && !stopping(); ++i) {
        if (kinds[i] == platform::PathKind::Folder)
            search(paths[i]);
        else
            add(paths[i], nullptr, {});
    }
    paths.clear();
}

void Run::addList(const std::string& list)
{
    platform::OpenFailure failure = platform::OpenFailure::None;
    const std::unique_ptr<platform::ByteStream> stream = platform::openStream(
        list, failure, [this] { return givingUp_.load() || interrupted_.load(); });
    if (!stream) {
        add(list, nullptr, "the list cannot be read");
        return;
    }
    PathList paths(*stream, {request_.nullSeparated, !platform::namesMayHoldCarriageReturn()});
    std::vector<std::string> batch;
    std::string path;
    for (PathList::Next next; !stopping() && (next = paths.next(path)) != PathList::Next::End;) {
        if (next == PathList::Next::Failed) {
            addPaths(batch);
            add(list, nullptr, "the list cannot be read to its end");
            return;
        }
        batch.push_back(path);
        if (batch.size() == kPathsAtOnce || !paths.hasArrived())
            addPaths(batch);
    }
    addPaths(batch);
}

void Run::search(const std::string& root)
{
    // Only this thread adds documents, so the count read here stays true.
    std::uint64_t before;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        before = nextOrdinal_;
    }
    std::optional<std::vector<platform::FolderEntry>> entries;
    searchFolder(root, entries);
    bool foundNothing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        foundNothing = nextOrdinal_ == before && !stopping_;
    }
    if (foundNothing)
        add(root, nullptr, "no DjVu documents in this folder");
}

// Lists the folder (unless its entries came with it) and goes through them
// in order; sub-folders are listed several at once, ahead of their turn.
void Run::searchFolder(const std::string& folder,
                       std::optional<std::vector<platform::FolderEntry>>& entries)
{
    if (!entries) {
        entries.emplace();
        if (!platform::listFolder(folder, *entries))
            entries.reset();
    }
    if (!entries) {
        add(folder, nullptr, "the folder cannot be read");
        return;
    }
    std::vector<SearchStep> steps = searchSteps(folder, std::move(*entries));
    entries.reset();
    std::vector<std::size_t> subfolders;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].isFolder)
            subfolders.push_back(i);
    }
    std::vector<std::optional<std::vector<platform::FolderEntry>>> listed(subfolders.size());
    std::size_t listedUpTo = 0;
    std::size_t nextSubfolder = 0;
    const auto group = std::make_shared<FolderGroup>();
    for (SearchStep& step : steps) {
        if (stopping())
            break;
        if (!step.isFolder) {
            add(std::move(step.path), group, {});
            continue;
        }
        const std::size_t k = nextSubfolder++;
        if (k == listedUpTo) {
            listedUpTo = std::min(subfolders.size(), k + kFoldersAtOnce);
            forEach(listedUpTo - k, [&](std::size_t i) {
                auto& slot = listed[k + i];
                slot.emplace();
                if (!platform::listFolder(steps[subfolders[k + i]].path, *slot))
                    slot.reset();
            });
            // A folder that cannot be listed is tried again in its turn, and
            // reported then.
        }
        searchFolder(step.path, listed[k]);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    group->complete = true;
    declareReady();
}

void Run::add(std::string path, const std::shared_ptr<FolderGroup>& folder, std::string searchError)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto document = std::make_unique<Document>();
        document->ordinal = nextOrdinal_++;
        document->path = std::move(path);
        if (searchError.empty()) {
            toRead_.push_back(document.get());
            if (folder) {
                document->folder = folder;
                folder->documents.push_back(document.get());
                ++folder->unread;
            }
        } else {
            document->findings.error = std::move(searchError);
            document->stage = Document::Stage::Read;
        }
        documents_.push_back(std::move(document));
        declareReady();
    }
    workReady_.notify_one();
}

// ---- Working

void Run::work()
{
    std::unique_lock<std::mutex> lock(mutex_);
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
            lock.unlock();
            if (reading)
                read(*document);
            else
                finishWork(*document);
            lock.lock();
            --documentsInHand_;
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
        workReady_.wait(lock);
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
    const bool readFirst = !toRead_.empty()
        && (toFinish_.empty() || toRead_.front()->ordinal < toFinish_.top()->ordinal);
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

void Run::read(Document& document)
{
    DocumentFindings findings = readDocument(document.path, request_.target, *this);
    std::lock_guard<std::mutex> lock(mutex_);
    document.findings = std::move(findings);
    document.stage = Document::Stage::Read;
    if (document.folder)
        --document.folder->unread;
    declareReady();
}

// Writes the document (or, for a check, finds what writing would meet).
void Run::finishWork(Document& document)
{
    if (document.readAgain)
        document.findings = readDocument(document.path, request_.target, *this);
    DocumentFindings& findings = document.findings;
    if (findings.error.empty() && findings.needsWriting()) {
        findings.error = request_.checkOnly ? predictWriting(document.path, findings)
                                            : writeDocument(document.path, findings, *this);
    }
    const Outcome outcome = !findings.error.empty() ? Outcome::Failed
        : findings.needsWriting()                   ? Outcome::Lowered
                                                    : Outcome::AlreadyThere;
    std::lock_guard<std::mutex> lock(mutex_);
    finish(document, outcome);
}

// ---- The order of the documents (under the lock)

// Documents take their final place in order: once read, and once the
// documents found beside them are read, so that the components among them
// are known. Each then waits for the earlier documents that write a file of
// its own.
void Run::declareReady()
{
    while (declared_ < nextOrdinal_ && !stopping_) {
        Document& document = *documents_[declared_ - documents_.front()->ordinal];
        if (document.stage != Document::Stage::Read)
            return;
        if (document.folder && !document.folder->settled) {
            if (!document.folder->complete || document.folder->unread > 0)
                return;
            settle(*document.folder);
        }
        ++declared_;
        document.stage = Document::Stage::Declared;
        if (document.excluded) {
            finish(document, Outcome::Failed);
            continue;
        }
        if (!request_.checkOnly && document.findings.error.empty())
            claimFiles(document);
        if (document.waitingFor == 0)
            schedule(document);
    }
}

// A file that an index found in the same folder names is part of that
// document, not one of its own; an index stays even when another names it.
void Run::settle(FolderGroup& folder)
{
    std::set<std::string> components;
    for (const Document* document : folder.documents)
        components.insert(document->findings.componentPaths.begin(),
                          document->findings.componentPaths.end());
    for (Document* document : folder.documents) {
        if (components.count(document->path) != 0 && document->findings.componentPaths.empty()) {
            document->excluded = true;
            ++excludedCount_;
        }
    }
    folder.settled = true;
    folder.documents.clear();
    folder.documents.shrink_to_fit();
}

void Run::claimFiles(Document& document)
{
    std::vector<const FileFindings*> files{&document.findings.file};
    for (const ComponentFindings& component : document.findings.components)
        files.push_back(&component.file);
    for (const FileFindings* file : files) {
        const auto found = writers_.find(file->id);
        if (found == writers_.end())
            continue;
        document.readAgain = true;
        Document* earlier = found->second.document;
        if (earlier && earlier->stage != Document::Stage::Done) {
            const auto waiting = followers_.equal_range(earlier);
            const bool counted = std::any_of(waiting.first, waiting.second,
                                             [&](const auto& f) { return f.second == &document; });
            if (!counted) {
                followers_.emplace(earlier, &document);
                ++document.waitingFor;
            }
        }
    }
    for (const FileFindings* file : files) {
        if (!file->patches.empty())
            writers_[file->id] = Writer{document.ordinal, &document};
    }
}

void Run::schedule(Document& document)
{
    if (!document.findings.error.empty()) {
        finish(document, Outcome::Failed);
    } else if (!document.readAgain && !document.findings.needsWriting()) {
        finish(document, Outcome::AlreadyThere);
    } else {
        toFinish_.push(&document);
        workReady_.notify_one();
    }
}

void Run::finish(Document& document, Outcome outcome)
{
    document.stage = Document::Stage::Done;
    document.outcome = outcome;
    const auto waiting = followers_.equal_range(&document);
    std::vector<Document*> followers;
    for (auto it = waiting.first; it != waiting.second; ++it)
        followers.push_back(it->second);
    followers_.erase(waiting.first, waiting.second);
    for (Document* follower : followers) {
        if (--follower->waitingFor == 0)
            schedule(*follower);
    }
    reportReady_.notify_one();
}

void Run::forgetWriter(const Document& document)
{
    std::vector<const FileFindings*> files{&document.findings.file};
    for (const ComponentFindings& component : document.findings.components)
        files.push_back(&component.file);
    for (const FileFindings* file : files) {
        const auto found = writers_.find(file->id);
        if (found != writers_.end() && found->second.document == &document)
            found->second.document = nullptr;
    }
}

void Run::stop()
{
    stopping_ = true;
    givingUp_.store(true);
    workReady_.notify_all();
}

// ---- Reporting

void Run::report()
{
    const bool backslashSeparates = console_.windowsConventions;
    for (;;) {
        std::string text;
        bool over = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            reportReady_.wait_for(lock, kProgressInterval, [&] {
                return !documents_.empty() && documents_.front()->stage == Document::Stage::Done;
            });
            if (interrupted_.load() && !stopping_) {
                stop();
                result_.interrupted = true;
            }
            // Once stopping, the documents in hand are finished and reported;
            // those not begun are passed over.
            const bool windingDown = stopping_ && documentsInHand_ == 0 && !producing_;
            while (!documents_.empty()
                   && (documents_.front()->stage == Document::Stage::Done || windingDown)) {
                Document& document = *documents_.front();
                if (document.stage == Document::Stage::Done && !document.excluded) {
                    result_.tally.add(document.outcome, document.findings.versions);
                    text += escapedLine(lineOf(document), backslashSeparates) + console_.lineEnd;
                }
                forgetWriter(document);
                documents_.pop_front();
            }
            over = documents_.empty() && !producing_;
        }
        if (!text.empty())
            writeLines(text, false);
        if (over)
            break;
        drawProgress(false);
    }
    const SummaryWording wording{request_.target, request_.checkOnly, result_.interrupted};
    writeLines(summaryLine(result_.tally, wording) + console_.lineEnd, true);
}

std::string Run::lineOf(const Document& document) const
{
    if (document.outcome == Outcome::Failed)
        return errorLine(document.path, document.findings.error);
    return request_.checkOnly ? checkLine(document.path, document.findings.versions)
                              : documentLine(document.path, document.findings.versions);
}

void Run::writeLines(const std::string& text, bool last)
{
    if (!result_.outputProblem.empty())
        return;
    clearProgress();
    result_.outputProblem = console_.out(text);
    if (!result_.outputProblem.empty()) {
        // Nobody reads the report any more: the documents in hand are
        // finished, and no more are begun.
        std::lock_guard<std::mutex> lock(mutex_);
        stop();
    }
    if (!last)
        drawProgress(true);
}

void Run::drawProgress(bool force)
{
    if (!console_.errorIsTerminal)
        return;
    const Clock::time_point now = Clock::now();
    if (now - started_ < kProgressDelay || (!force && now - lastDrawn_ < kProgressInterval))
        return;
    int found;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found = static_cast<int>(nextOrdinal_) - excludedCount_;
    }
    const std::string text = progressLine(result_.tally.documents(), found, result_.tally.failed);
    const std::size_t shownBefore = progressShown_.size();
    progressShown_ = "kestrune: " + text;
    console_.err(
        "\r" + progressShown_
        + std::string(shownBefore > progressShown_.size() ? shownBefore - progressShown_.size() : 0,
                      ' '));
    lastDrawn_ = now;
}

void Run::clearProgress()
{
    if (progressShown_.empty())
        return;
    console_.err("\r" + std::string(progressShown_.size(), ' ') + "\r");
    progressShown_.clear();
}

}  // namespace

RunResult runLibrary(const ToolRequest& request, const ToolConsole& console,
                     const std::atomic<bool>& interrupted)
{
    return Run(request, console, interrupted).run();
}
