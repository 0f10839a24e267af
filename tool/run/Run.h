#pragma once
// The state of a run over a library and the steps that change it, shared by
// the run's files: finding documents (RunSearch.cpp, on a thread of its
// own), working on them (Run.cpp), the files they open (RunFiles.cpp),
// keeping them in order and the files they share (RunOrder.cpp) and
// reporting them (RunReport.cpp). The run reports exactly what a run that
// took one document at a time would; only the order of reading and writing
// differs.
//
// A document's stages (Document::Stage):
// - Found: when the search lists a folder, each of its documents is made
//   and queued for reading at once (Run::visit); its sub-folders are then
//   searched in name order, each in its place in the report. A named path
//   is found when the search reaches it.
// - In the report: a document gets its place (its ordinal) when the search
//   reaches it in report order (Run::append), which for a file after a
//   sub-folder is long after it was read.
// - Read: a worker opens its files for reading only and checks them whole
//   (DocumentWork.h). Reading goes in the order documents were found.
// - Declared: strictly in report order, once every file of its folder is
//   read, since any of them may be the index of a book that names the
//   others: the components among them are then left out (Run::settle), by
//   name and by identity. A book is reported once, by its index.
// - Done: once every earlier document that writes one of its files is done,
//   it is written (under --check, what writing would meet is found). One
//   that an earlier document wrote after its reading began is read again;
//   a check, which writes nothing, finds such a file lowered instead.
// - Reported: its line is written as soon as every earlier document's is,
//   by whichever thread finished the last of them (RunReport.cpp).
//
// What waits for what: a folder's documents wait for each other to be
// read, not for its sub-folders; declaring waits for every earlier
// document; writing waits for the earlier writers of the same files
// (SharedFile); the search waits for the report once it is a lead ahead
// (64 documents a job, at least 1,024) and goes on when the report has
// taken half of it, as rsync's incremental recursion does. Nothing the
// report needs ever waits for the search. Workers take whichever comes
// first, in the order documents were found, of the next document to read
// and the next to write, up to --jobs at once; the pieces of a large
// document and the listings ahead go to up to 16 helper threads as well.
//
// What the run holds, whatever the library's size: the documents in hand,
// the lead and its shared files, the files of the folders on the search's
// path not yet reached, up to 32 sub-folders listed ahead (only their
// folders and documents), and the folders of documents not yet reported,
// open (Platform.h says why). A folder of 100,000 documents is held whole,
// since its documents wait for each other by design. What grows with the
// library is small: under --check, the identities of the files it would
// lower, a few bits a file (IdentitySet.h), and those of the folders
// searched, sixteen bytes a folder (SortedIdentitySet.h).
//
// What a fault does, stage by stage. Every failure has a line at its place
// in the report, and none is taken for success:
// - Searching: a folder that cannot be opened, a listing that stops
//   part-way, an entry whose kind cannot be found and a file system loop
//   each get a line (LineKind); what a listing gave before it failed is
//   still worked on. A folder reached again by another path is not
//   searched twice, and says so.
// - Opening: the run holds its folders and files within a budget of
//   descriptors taken from the process's limit (DescriptorBudget.h), the
//   search's share apart from the documents', so that the limit is the
//   run's to keep and never a document's failure. An open that the system
//   refuses all the same for want of descriptors is tried again as the
//   run's own come back.
// - Writing: a document with more files to write than the documents' share
//   is written in batches; its line says which files a failed batch left.
//
// What an interruption does (Interruptions.h): the first begins nothing,
// lets the documents being written finish and report, and passes over the
// rest: neither the search nor a reading has changed anything, and one that
// waits on a share that stopped answering is not waited for. The summary
// follows, and the process ends without the threads still waiting
// (endThreads, platform::endProcess). A later one reports at once, naming
// the documents whose writing it cuts short. Documents passed over stay in
// memory until the process ends, since a worker or a follower may still
// reach them.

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
#include "tool/run/DescriptorBudget.h"
#include "tool/run/IdentitySet.h"
#include "tool/run/LibraryRun.h"
#include "tool/run/SortedIdentitySet.h"

namespace run {

using Clock = std::chrono::steady_clock;

struct FileIdHash {
    std::size_t operator()(const platform::FileId& id) const
    {
        return std::hash<std::uint64_t>()(id.index * 31 + id.device);
    }
};

struct Document;

// A folder that the search listed: how its files are reached, how the
// report names it, and the descriptor it holds while anything reaches it.
struct SearchFolder {
    platform::FolderHandle handle;
    std::string path;
    Descriptors held;
};

// The documents of one folder, all known from its listing: none is known to
// be a document of its own until all of them are read, since any of them may
// be the index of an indirect document that names others.
struct FolderGroup {
    std::vector<Document*> documents;
    std::size_t unread = 0;
    bool settled = false;  // the components among them are known
};

// What a line of the report stands for.
enum class LineKind {
    Document,
    // A path that yields no document (a missing path, a folder without
    // documents, a list that cannot be read): reported, counted apart.
    GaveNone,
    // Something the search met and could not go past (a listing that
    // stopped part-way, an entry of unknown kind, a file system loop).
    SearchError,
    // A folder reached again by another path, not searched twice.
    SearchedAgain,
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
    // Named by the user: a path that is not there yields no document.
    bool named = false;
    bool listed = false;  // named in a list
    LineKind line = LineKind::Document;
    // Its error is set from the start when the path yields nothing to work
    // on, and at the end when writing failed.
    DocumentFindings findings;
    Stage stage = Stage::Queued;
    bool excluded = false;  // a component of an index found beside it
    // An earlier document wrote one of its files after it was read, so it is
    // read again, as a run one document at a time would read it.
    bool readAgain = false;
    bool writes = false;   // it claimed files that it will write
    bool inHand = false;   // a worker has it
    bool writing = false;  // its files are being written
    int waitingFor = 0;
    Outcome outcome = Outcome::Failed;
    // The run's count of writes when its reading began: a write counted
    // later may have come after the reading.
    std::uint64_t readFrom = 0;

    platform::Place place() const { return {folder ? folder->handle : nullptr, name}; }
    std::string path() const;
};

// What the run knows of a file that documents not yet done opened.
struct SharedFile {
    Document* writer = nullptr;   // declared, and will write it
    std::uint64_t writtenAt = 0;  // when it was last written
    int users = 0;                // documents not yet done that opened it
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

// A sub-folder opened and listed, ahead of its turn or in it, with the
// descriptor its handle holds.
struct Listing {
    platform::FolderHandle handle;
    platform::OpenFailure failure = platform::OpenFailure::None;
    platform::ListingEnd end;
    bool listed = false;
    std::vector<platform::FolderEntry> entries;
    Descriptors held;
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
        const std::atomic<Interruption>& interruption);

    RunResult run();
    void forEach(std::size_t count, const std::function<void(std::size_t)>& piece) override;
    platform::OpenedFile openToRead(const platform::Place& place) override;
    std::size_t mostFilesAtOnce() const override { return workFiles_.total(); }
    std::vector<platform::OpenedFile>
    openToWrite(const std::vector<platform::Place>& places) override;
    void closeLater(std::unique_ptr<RandomAccessFile> file) override;

private:
    Run(const ToolRequest& request, const ToolConsole& console,
        const std::atomic<Interruption>& interruption, std::size_t openFiles);

    // Finding documents, on a thread of its own.
    void produce();
    void addNamed(std::vector<std::string>& paths, bool listed);
    void addPaths(std::vector<std::string>& paths, bool listed);
    void addList(const std::string& list);
    void search(const std::string& root);
    Visit visit(std::shared_ptr<const SearchFolder> folder, Listing listing);
    void enter(std::deque<Visit>& visits, const std::string& name, Listing sub);
    Listing nextListing(std::deque<Visit>& visits);
    Listing listed(const platform::Place& place, bool followLink, std::size_t pathLength);
    void dropListingsAhead(std::deque<Visit>& visits);
    void abandon(std::deque<Visit>& visits);
    void add(std::unique_ptr<Document> document, const std::string& searchError,
             LineKind line = LineKind::GaveNone);
    void append(std::unique_ptr<Document> document);
    bool stopping() const;

    // Working, on the worker threads.
    void work();
    void startThread(std::function<void()> body);
    Fan* fanWithPieces();
    // Under the lock: gets up to wanted workers going, idle ones first; for a
    // document only while it may be taken at once.
    void wakeWorkers(std::size_t wanted);
    void wakeForDocument();
    void queueForReading(Document& document);
    Document* nextDocument();
    void read(Document& document);
    void finishWork(Document& document);
    // Under the lock: a worker is done with the document.
    void letGo(Document& document);
    // Under the lock: a reading begins, and ends with its findings.
    void beginReading(Document& document);
    void endReading(Document& document, DocumentFindings findings);

    // The files the documents open (RunFiles.cpp).
    platform::OpenedFile openCounted(const platform::Place& place, bool forWriting,
                                     Descriptors held, const std::function<bool()>& giveUp);
    void closeWaitingFiles();

    // Under the lock: the order of the documents, and the files they share.
    void declareReady();
    void settle(FolderGroup& group);
    void claimFiles(Document& document);
    bool earlierWrote(const Document& document, const FileFindings& file) const;
    void schedule(Document& document);
    void finish(Document& document, Outcome outcome);
    void noteWritten(const platform::FileId& id);
    bool writtenDuringReadings(const platform::FileId& id) const;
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
    // not done, and at once naming those being written as cut short.
    std::string takeReadyLines(bool windingDown, bool atOnce);
    std::string lineOf(const Document& document) const;
    void count(const Document& document);
    // Writes report lines, the progress line out of their way; the last
    // leaves it cleared.
    void writeLines(const std::string& text, bool last);
    void drawProgress(bool force);
    void clearProgress();
    // Waits for the threads to end, when the run stopped early only for a
    // moment: false when some still wait on a share, and are left to the
    // process's end.
    bool endThreads();

    const ToolRequest& request_;
    const ToolConsole& console_;
    const std::atomic<Interruption>& interruption_;
    // How far the search may run ahead of the report, in documents: far
    // enough to keep every job busy, near enough that memory does not grow
    // with the library.
    static constexpr std::size_t kLeastLead = 1024;
    static constexpr std::size_t kLeadPerJob = 64;
    const std::size_t lead_;
    // The process's open files, shared out: the search's folders and lists,
    // and the documents' files. Neither waits for the other, so neither can
    // hold the other up for ever.
    DescriptorBudget searchFiles_;
    DescriptorBudget workFiles_;

    // Guards everything from here to the reporting thread's own.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable reportReady_;
    // The search waits here while it is as far ahead of the report as it may
    // go.
    std::condition_variable searchRoom_;
    std::condition_variable threadEnded_;
    std::deque<std::unique_ptr<Document>> documents_;  // from the first one not yet reported
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t nextFound_ = 0;
    std::uint64_t declared_ = 0;  // documents below this ordinal are in their final order
    std::deque<Document*> toRead_;
    std::priority_queue<Document*, std::vector<Document*>, FoundLater> toFinish_;
    // The files that the findings of documents not yet done hold, and the
    // count of writes that times them.
    std::unordered_map<platform::FileId, SharedFile, FileIdHash> files_;
    std::uint64_t writes_ = 0;
    // When each reading under way began.
    std::multiset<std::uint64_t> readings_;
    // The files written while readings were under way, which those readings
    // may come to hold: a reading that holds one finds it written since it
    // began. Two generations, so that what the oldest reading under way
    // cannot need is let go: newer holds what was written from newerFrom on.
    IdentitySet writtenOlder_;
    IdentitySet writtenNewer_;
    std::uint64_t newerFrom_ = 0;
    // A check writes nothing, so it remembers what it would have written,
    // for a later name of the same file to find it lowered.
    IdentitySet wouldHaveWritten_;
    // The documents that wait for each one to be done (few: those that share
    // a file with it).
    std::unordered_multimap<const Document*, Document*> followers_;
    // Documents passed over, or of folders whose search was given up: they
    // may be in a worker's hands until the process ends.
    std::vector<std::unique_ptr<Document>> abandoned_;
    std::vector<Fan*> fans_;
    std::deque<std::unique_ptr<RandomAccessFile>> toClose_;
    // A close that takes long is a round trip to a distant disk: from then on
    // closes are handed to the helpers.
    std::atomic<bool> closesAreSlow_{false};
    int documentsInHand_ = 0;
    int documentsWriting_ = 0;
    // Threads are started as work comes, up to jobs and the helpers: a run
    // on a few local documents starts few.
    std::vector<std::thread> workers_;
    int threadsRunning_ = 0;
    int idleWorkers_ = 0;
    int wakingWorkers_ = 0;
    int startingWorkers_ = 0;
    int excludedCount_ = 0;
    int apartCount_ = 0;  // lines that name no document, so far
    bool producing_ = true;
    bool stopping_ = false;
    bool ended_ = false;  // the summary is written: nothing changes the report any more
    // stopping_, for those that look without the lock: the search between
    // steps, and a list read that waits for its writer.
    std::atomic<bool> givingUp_{false};
    // Every folder searched so far, so that one reached again by another path
    // is not searched twice.
    SortedIdentitySet searchedFolders_;

    // Guards the output and what goes into it, below.
    std::mutex outputMutex_;
    RunResult result_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastDrawn_;
    std::string progressShown_;
};

}  // namespace run
