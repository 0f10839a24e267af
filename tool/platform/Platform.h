#pragma once
// What the tool needs of the operating system, in one small interface:
// command-line arguments, file and folder access, console output,
// interruptions. Paths are UTF-8 here, spelled as the user spelled them;
// each platform's file converts at its own edge.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tool/format/RandomAccessFile.h"
#include "tool/paths/ListSource.h"
#include "tool/platform/Interruptions.h"

namespace platform {

// The program's arguments (without the program name), as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);

// Text as it should end each output line.
const char* lineEnd();
// Write text to standard output or error byte for byte (no newline
// translation). Empty when written, otherwise why not (a full disk, a
// closed pipe).
std::string writeOutput(const std::string& text);
std::string writeError(const std::string& text);
// Whether standard error is a terminal that a person watches.
bool errorIsTerminal();

// Called once before the work starts. An interruption (Ctrl-C, SIGTERM, a
// hang-up; on Windows also Ctrl-Break, closing the console or shutting
// down) raises level: the first to WindDown, and one within moments of it
// is the same request (Interruptions.h); a later one to AtOnce. A signal
// that the process was started ignoring (nohup, a job runner) stays
// ignored. Output to a closed pipe fails instead of ending the process.
void watchInterruptions(std::atomic<Interruption>& level);
// Called once before the work starts: the process's limits and memory
// fitted to a run over many documents at once.
void prepareRun();

// How many files and folders the run may hold open at once, once
// prepareRun has raised what it can: the process's limit, less what is open
// already and a few kept back for the system's own use.
std::size_t openFileBudget();
// Why a file could not be opened when the process or the system had no
// descriptor to spare (OpenFailure::Exhausted), and how the user raises the
// limit.
std::string exhaustedText();

// Ends the process with status at once, whatever its other threads are
// waiting for (a share that stopped answering): standard output and error
// are closed first, so that whoever reads them sees their end.
[[noreturn]] void endProcess(int status);

// Unknown: the system could not say what is there (a share that failed to
// answer), which is not the same as nothing being there.
enum class PathKind { Missing, File, Folder, Other, Unknown };

// Which file a handle reaches, whatever path reached it.
struct FileId {
    std::uint64_t device = 0;
    std::uint64_t index = 0;
    bool operator==(const FileId& other) const
    {
        return device == other.device && index == other.index;
    }
};

// A folder held open, so that what it holds is reached from it and not by
// a path from the root: a search goes as deep as the file system does, past
// any limit on the length of a path, and a folder swapped for a link once
// it is open cannot lead the search elsewhere. Each platform's file makes
// its own.
class Folder {
public:
    virtual ~Folder() = default;
    // Which folder it is, whatever path reached it: a search compares it
    // with the folders it has been through to find loops and second mounts.
    virtual FileId id() const = 0;
};
using FolderHandle = std::shared_ptr<const Folder>;

// Where a file or folder is: a name in an open folder, or, with no folder, a
// path as the user wrote it (of any length).
struct Place {
    FolderHandle folder;
    std::string name;
};

PathKind pathKind(const Place& place);

// DevicePath: a path into Windows's device namespace ("\\.\..."), refused.
// Link: a folder that a search found has been replaced by a link.
// Exhausted: the process or the system had no descriptor to spare, which is
// no fault of the file: the run waits for one of its own to close and tries
// again.
enum class OpenFailure {
    None,
    Missing,
    Folder,
    ReadOnly,
    Locked,
    Other,
    DevicePath,
    Link,
    Exhausted
};
// A file opened for writing comes alone: what it is (its id, whether it is
// read-only, even whether it is a plain file) is found when it is opened for
// reading, which always comes first.
struct OpenedFile {
    std::unique_ptr<RandomAccessFile> file;
    OpenFailure failure = OpenFailure::None;
    // The system's words for an OpenFailure::Other, where it has any.
    std::string reason;
    FileId id;
    // The file carries no permission to write for anybody (POSIX) or the
    // read-only attribute (Windows). Such files are left alone even by a
    // user whom the system would let write them.
    bool readOnly = false;
    // More than one name leads to the file (hard links).
    bool manyNames = false;
};
// The file opened may be read (and written) from several threads at once.
OpenedFile openFile(const Place& place, bool forWriting);
// Whether the file could be opened for writing now, found without writing:
// OpenFailure::None when it could.
OpenFailure writability(const Place& place);

// Opens a folder to list it and reach what it holds. followLink is false for
// the folders a search finds: one that is a link by now is not followed, so
// that a search always ends where the listing said. Empty with failure set
// when it cannot be opened.
FolderHandle openFolder(const Place& place, bool followLink, OpenFailure& failure);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    bool throughLink = false;  // a link to a file, which other names may reach too
    // Why the entry's kind could not be found (the system's words); none
    // when it was. Such an entry is neither searched nor read. Held apart,
    // since few entries have one and a listing may hold a great many.
    std::unique_ptr<std::string> problem;
};
// How a listing ended. An empty reason: every entry was read. Otherwise the
// system's words for why the listing stopped, after the entries it gave;
// failure is set when it stopped before the first (Exhausted when it had no
// descriptor to list with).
struct ListingEnd {
    OpenFailure failure = OpenFailure::None;
    std::string reason;
    bool complete() const { return reason.empty(); }
};
// Which files of a folder a listing keeps, by name; folders are always kept.
using FileFilter = std::function<bool(const std::string& name)>;
// The folder's entries other than "." and "..", hidden ones included: its
// folders, and the files that wanted keeps, chosen as they are read so that
// a folder of a million other files costs nothing. A link to a file counts
// as a file, and links to folders are left out so that a search always
// ends.
ListingEnd listFolder(const Folder& folder, const FileFilter& wanted,
                      std::vector<FolderEntry>& entries);

// The file at path, or standard input for "-". Empty with failure set
// when it cannot be opened (OpenFailure::Folder for a folder). Opening never
// waits: a named pipe with no writer yet is opened at once and waited on
// when read. A read that waits for input (a pipe whose writer is slow, or
// has yet to come) ends as if at the end once giveUp says so.
std::unique_ptr<ByteStream> openStream(const std::string& path, OpenFailure& failure,
                                       const std::function<bool()>& giveUp);

// The console's OEM code page, which cmd.exe writes to files ("dir /b >
// list.txt"): how a list entry that is not UTF-8 is read. None where names
// are bytes (POSIX), and such an entry is kept as it is.
CodePageText oemCodePage();

// Whether c separates folder names in a path.
bool isSeparator(char c);
char separator();
// Whether a file name may end in a carriage return: where it cannot, lists
// written with CR LF line ends are read as the user meant them.
bool namesMayHoldCarriageReturn();

}  // namespace platform
