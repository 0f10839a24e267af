#pragma once
// The state of a run over a library and the steps that change it, shared by
// the run's files: finding documents (RunSearch.cpp), working on them
// (Run.cpp), keeping them in order and the files they share (RunOrder.cpp)
// and reporting them (RunReport.cpp). docs/design.md tells the rules.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tool/document/DocumentWork.h"
#include "tool/run/LibraryRun.h"

namespace run {

using Clock = std::chrono::steady_clock;

struct FileIdHash {
    std::size_t operator()(const platform::FileId& id) const
    {
        return std::hash<std::uint64_t>()(id.index * 31 + id.device);
    }
};

struct Document;

// A folder that the search listed: how its files are reached, and how the
// report names it.
struct SearchFolder {
    platform::FolderHandle handle;
    std::string path;
};

// The documents of one folder, all known from its listing: none is known to
// be a document of its own until all of them are read, since any of them may
// be the index of an indirect document that names others.
struct FolderGroup {
    std::vector<Document*> documents;
    std::size_t unread = 0;
    bool settled = false;  // the components among them are known
};

struct Document {
    enum class Stage { Queued, Read, Declared, Done };

    // Its place in the report, given when the search reaches it there.
    std::uint64_t ordinal = 0;
    // The order in which documents were found, which is the order in which
    // they are read: a folder's files are all found when it is listed, ahead
    // of its sub-folders' documents that come before some of them in the
    // report.
    std::uint64_t found = 0;
    std::shared_ptr<const SearchFolder> folder;  // none for a path the user named
    std::string name;                            // in the folder, or the path as named
    std::shared_ptr<FolderGroup> group;
    // Named by the user, or reached through a link: another name may reach
    // the same file.
    bool named = false;
    bool listed = false;  // named in a list
    bool throughLink = false;
    // A path that yields no document (a missing path, a folder without
    // documents, a list that cannot be read): reported, counted apart.
    bool yieldsNone = false;
    // Its error is set from the start when the path yields nothing to work
    // on, and at the end when writing failed.
    DocumentFindings findings;
    Stage stage = Stage::Queued;
    bool excluded = false;  // a component of an index found beside it
    // An earlier document wrote one of its files after it was read, so it is
    // read again, as a run one document at a time would read it.
    bool readAgain = false;
    bool writes = false;  // it claimed files that it will write
    int waitingFor = 0;
    Outcome outcome = Outcome::Failed;
    // The run's count of writes when its reading began: a write counted
    // later may have come after the reading.
    std::uint64_t readFrom = 0;

    platform::Place place() const { return {folder ? folder->handle : nullptr, name}; }
    std::string path() const;
};

// What the run knows of a file that documents not yet reported opened.
struct SharedFile {
    Document* writer = nullptr;   // declared, and will write it
    std::uint64_t writtenAt = 0;  // when it was last written (or, in a check, would have been)
    int users = 0;                // documents not yet reported that opened it
};

// A call of forEach: its pieces, handed out to whoever is free.
struct Fan {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* piece = nullptr;
    std::atomic<std::size_t> next{0};
    std::size_t finished = 0;
    std::condition_variable done;
};

struct FoundLater {
    bool operator()(const Document* a, const Document* b) const { return a->found > b->found; }
};

// A sub-folder opened and listed, ahead of its turn or in it.
struct Listing {
    platform::FolderHandle handle;
    platform::OpenFailure failure = platform::OpenFailure::None;
    bool listed = false;
    std::vector<platform::FolderEntry> entries;
};

// A folder the search is in: its entries in order, the documents of its
// files until their turn in the report, and sub-folders listed ahead.
struct Visit {
    std::shared_ptr<const SearchFolder> folder;
    std::vector<platform::FolderEntry> steps;
    std::size_t next = 0;
    std::deque<std::unique_ptr<Document>> files;
    std::deque<Listing> listedAhead;
};

class Run : public PieceRunner {
public:
    Run(const ToolRequest& request, const ToolConsole& console,
        const std::atomic<bool>& interrupted)
        : request_(request),
          console_(console),
          interrupted_(interrupted),
          lead_(std::max<std::size_t>(kLeastLead, kLeadPerJob * request.jobs))
    {
    }

    RunResult run();
    void forEach(std::size_t count, const std::function<void(std::size_t)>& piece) override;
    void closeLater(std::unique_ptr<RandomAccessFile> file) override;

private:
    // Finding documents, on a thread of its own.
    void produce();
    void addNamed(std::vector<std::string>& paths, bool listed);
    void addPaths(std::vector<std::string>& paths, bool listed);
    void addList(const std::string& list);
    void search(const std::string& root);
    Visit visit(std::shared_ptr<const SearchFolder> folder,
                std::vector<platform::FolderEntry> entries);
    Listing nextListing(Visit& visit);
    void abandon(std::deque<Visit>& visits);
    void add(std::unique_ptr<Document> document, const std::string& searchError);
    void append(std::unique_ptr<Document> document);
    bool stopping() const;

    // Working, on the worker threads.
    void work();
    Fan* fanWithPieces();
    // Under the lock: gets up to wanted workers going, idle ones first; for a
    // document only while it may be taken at once.
    void wakeWorkers(std::size_t wanted);
    void wakeForDocument();
    void queueForReading(Document& document);
    Document* nextDocument();
    void read(Document& document);
    void finishWork(Document& document);
    // Under the lock: a reading begins, and ends with its findings.
    void beginReading(Document& document);
    void endReading(Document& document, DocumentFindings findings);

    // Under the lock: the order of the documents, and the files they share.
    void declareReady();
    void settle(FolderGroup& group);
    void claimFiles(Document& document);
    bool earlierWrote(const Document& document, const FileFindings& file) const;
    void schedule(Document& document);
    void finish(Document& document, Outcome outcome);
    void hold(DocumentFindings& findings);
    void release(DocumentFindings& findings);
    void forget(const platform::FileId& id);
    void forgetFiles(Document& document);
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
    // How far the search may run ahead of the report, in documents: far
    // enough to keep every job busy, near enough that memory does not grow
    // with the library.
    static constexpr std::size_t kLeastLead = 1024;
    static constexpr std::size_t kLeadPerJob = 64;
    const std::size_t lead_;

    // Guards everything from here to the reporting thread's own.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable reportReady_;
    // The search waits here while it is as far ahead of the report as it may
    // go.
    std::condition_variable searchRoom_;
    std::deque<std::unique_ptr<Document>> documents_;  // from the first one not yet reported
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t nextFound_ = 0;
    std::uint64_t declared_ = 0;  // documents below this ordinal are in their final order
    std::deque<Document*> toRead_;
    std::priority_queue<Document*, std::vector<Document*>, FoundLater> toFinish_;
    // The files that the findings of documents not yet reported hold, and the
    // count of writes that times them.
    std::unordered_map<platform::FileId, SharedFile, FileIdHash> files_;
    std::uint64_t writes_ = 0;
    // When each reading under way began. A file that nobody holds any more
    // is remembered (retired) while a reading that began before its last
    // write may still come to hold it.
    std::multiset<std::uint64_t> readings_;
    std::vector<platform::FileId> retired_;
    // A check writes nothing, so it remembers what it would have written, for
    // a later document to find it lowered: only the files that another name
    // may reach.
    std::unordered_set<platform::FileId, FileIdHash> wouldHaveWritten_;
    // The documents that wait for each one to be done (few: those that share
    // a file with it).
    std::unordered_multimap<const Document*, Document*> followers_;
    // Documents of folders whose search was given up: they may be in a
    // worker's hands until the run ends.
    std::vector<std::unique_ptr<Document>> abandoned_;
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
    int startingWorkers_ = 0;
    int excludedCount_ = 0;
    int noneCount_ = 0;  // paths that yield no document, so far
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
