#pragma once
// The state of a run over a library and the steps that change it, shared by
// the run's files: finding documents (RunSearch.cpp), working on them
// (Run.cpp), keeping them in order (RunOrder.cpp) and reporting them
// (RunReport.cpp).

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "tool/DocumentWork.h"
#include "tool/LibraryRun.h"

namespace run {

using Clock = std::chrono::steady_clock;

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
    void addListed(std::vector<std::string>& paths);
    void search(const std::string& root);
    void searchFolder(const std::string& folder,
                      std::optional<std::vector<platform::FolderEntry>>& entries);
    void add(std::string path, const std::shared_ptr<FolderGroup>& folder, std::string searchError);
    bool stopping() const;

    // Working, on the worker threads.
    void work();
    Fan* fanWithPieces();
    // Under the lock: gets up to wanted workers going, idle ones first; for a
    // document only while it may be taken at once.
    void wakeWorkers(std::size_t wanted);
    void wakeForDocument();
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

    // Reporting: report() on the calling thread; reportReady() on any, once
    // its work may have finished the first document not yet reported.
    void report();
    void reportReady();
    // Under the output's lock: the lines of the documents done, in order,
    // from the first not yet reported; when winding down, passing over those
    // not begun.
    std::string takeReadyLines(bool windingDown);
    std::string lineOf(const Document& document) const;
    // Writes report lines, the progress line out of their way; the last
    // leaves it cleared.
    void writeLines(const std::string& text, bool last);
    void drawProgress(bool force);
    void clearProgress();

    const ToolRequest& request_;
    const ToolConsole& console_;
    const std::atomic<bool>& interrupted_;

    // Guards everything from here to the reporting thread's own.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable reportReady_;
    std::deque<std::unique_ptr<Document>> documents_;  // from the first one not yet reported
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t declared_ = 0;  // documents below this ordinal are in their final order
    std::deque<Document*> toRead_;
    std::priority_queue<Document*, std::vector<Document*>, LaterFirst> toFinish_;
    // The last document that writes each file, until it is reported (then
    // null: it is done, but a document read before it finished still reads
    // again).
    std::unordered_map<platform::FileId, Document*, FileIdHash> writers_;
    // The documents that wait for each one to be done (few: those that share
    // a file with it).
    std::unordered_multimap<const Document*, Document*> followers_;
    std::vector<Fan*> fans_;
    std::deque<std::unique_ptr<RandomAccessFile>> toClose_;
    // A close that takes long is a round trip to a distant disk: from then on
    // closes are handed to the helpers.
    std::atomic<bool> closesAreSlow_{false};
    int documentsInHand_ = 0;
    // Threads are started as work comes, up to jobs and the helpers: a run
    // on a few local documents starts few.
    std::vector<std::thread> workers_;
    int idleWorkers_ = 0;
    int wakingWorkers_ = 0;
    int excludedCount_ = 0;
    bool producing_ = true;
    bool stopping_ = false;
    bool ended_ = false;
    // stopping_, for those that look without the lock: the search between
    // steps, and a list read that waits for its writer.
    std::atomic<bool> givingUp_{false};

    // Guards the output and what goes into it, below.
    std::mutex outputMutex_;
    RunResult result_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_;
    std::string progressShown_;
};

}  // namespace run
