#pragma once
// One named document's work, in the two steps that the run schedules:
// reading it (every file involved, opened for reading only, checked in full)
// and then writing what it needs. Writing opens a file for writing only when
// it has versions to lower, opens all such files before the first byte is
// written, writes only version bytes, each after checking that it still holds
// what the reading saw, and flushes and closes each file before the document
// counts as done. A document with more such files than the run may hold
// open at once is written in batches, each opened, written, flushed and
// closed before the next; should a later batch fail, the document's error
// says which files were lowered and which were not.
//
// A document is a single page, a bundled document, or the index of an
// indirect one together with the component files it names. The pieces of a
// large document (the parts of a bundled file, the files of an indirect one)
// are independent of each other: they are handed to a PieceRunner, which may
// work on several at once.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tool/format/PageVersion.h"
#include "tool/format/VersionTally.h"
#include "tool/platform/Platform.h"

class PieceRunner {
public:
    // Calls piece(i) once for each i below count, in any order or at once,
    // and returns when all have returned.
    virtual void forEach(std::size_t count, const std::function<void(std::size_t)>& piece) = 0;
    // Opens a file to read it, within the run's limit on open files: waits
    // while the run holds as many open as it may. The file counts against the
    // limit until it is closed or destroyed.
    virtual platform::OpenedFile openToRead(const platform::Place& place) = 0;
    // The most files that one document may hold open at once.
    virtual std::size_t mostFilesAtOnce() const = 0;
    // Opens the files at places for writing together, once that many may be
    // open at once (never more than mostFilesAtOnce), in any order or at once.
    virtual std::vector<platform::OpenedFile>
    openToWrite(const std::vector<platform::Place>& places) = 0;
    // Closes a file that was only read, now or while the work goes on: on a
    // share a close is a round trip that nobody needs to wait for.
    virtual void closeLater(std::unique_ptr<RandomAccessFile> file) = 0;

protected:
    ~PieceRunner() = default;
};

// A file of the document as reading found it.
struct FileFindings {
    platform::OpenFailure failure = platform::OpenFailure::None;  // why it did not open
    bool opened = false;                                          // id and manyNames are known
    platform::FileId id;
    bool manyNames = false;
    bool readOnly = false;
    VersionTally versions;
    std::vector<VersionPatch> patches;  // in file order

    // What reading the file again would find once it is lowered.
    void lowered();
};

struct ComponentFindings {
    std::string name;  // as the index names it, beside the index
    FileFindings file;
};

struct DocumentFindings {
    std::string error;      // empty when the document is sound
    VersionTally versions;  // of all its files
    FileFindings file;
    std::vector<ComponentFindings> components;
    // For the index of an indirect document whose own file is sound: the
    // names of the files it names beside it, even when one of them fails.
    std::vector<std::string> componentNames;

    bool needsWriting() const;
    // Every file of the document: its own, then its components'.
    std::vector<FileFindings*> files();
    // Sums the files' versions again, after some were lowered.
    void recount();
};

// Reads the document at place, opening its files for reading only.
DocumentFindings readDocument(const platform::Place& place, int target, PieceRunner& pieces);

// What writing the document would meet, found without writing: for a check
// that predicts the real run. Empty when it could be written.
std::string predictWriting(const platform::Place& place, const DocumentFindings& findings);

// Writes the document's patches. Empty when done, otherwise why nothing, or
// not everything, was written.
std::string writeDocument(const platform::Place& place, const DocumentFindings& findings,
                          PieceRunner& pieces);
