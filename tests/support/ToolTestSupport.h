#pragma once
// Shared helpers of kestrune's tests: fresh copies of the documents that
// make-documents made, the tool run in-process, and DjVuLibre's own view of
// a file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A temporary folder holding a fresh copy of the documents that the build
// made with make-documents (all pages at version 26); removed afterwards.
class DocumentCopy {
public:
    DocumentCopy();
    ~DocumentCopy();
    DocumentCopy(const DocumentCopy&) = delete;
    DocumentCopy& operator=(const DocumentCopy&) = delete;

    std::string operator[](const std::string& relative) const
    {
        return (root_ / relative).string();
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The files below a folder that anyone opens for writing while it watches
// (Linux reports each such file when it is closed), whether or not a byte
// was written.
class WriteWatch {
public:
    explicit WriteWatch(const fs::path& root);
    ~WriteWatch();
    WriteWatch(const WriteWatch&) = delete;
    WriteWatch& operator=(const WriteWatch&) = delete;

    // The names of the files opened for writing so far.
    std::vector<std::string> opened();

private:
    int inotify_;
    std::vector<std::string> opened_;
};

struct ToolRun {
    std::string output;
    std::string errors;
    int status = -1;
};
// The tool run in this process, on no terminal, never interrupted.
ToolRun runTool(const std::vector<std::string>& arguments);

// The kestrune executable run as a process with input on its standard input.
// Without the override, it runs without the superuser's power to pass file
// permissions, as any other user would.
struct ProcessRun {
    std::string input;
    bool withoutOverride = false;
    std::string folder;  // where it starts, when not where the test runs
    // In a process group of its own, as a shell starts a job, so that the
    // test may signal the group as timeout does.
    bool ownProcessGroup = false;
    // Started ignoring hang-ups, as nohup starts a command.
    bool ignoreHangUp = false;
    // The most files it may have open (soft and hard limit), when not 0.
    unsigned openFileLimit = 0;
};
ToolRun runProcess(const std::vector<std::string>& arguments, const ProcessRun& how = {});
// Expects standard error to be empty when expected is "", and otherwise to
// hold expected somewhere.
void expectErrorsHold(const std::string& errors, const std::string& expected);

// Starts the kestrune executable with the given descriptors as its standard
// streams (how.input is not written); its process id.
int startTool(const std::vector<std::string>& arguments, int in, int out, int err,
              const ProcessRun& how = {});

Bytes readBytes(const std::string& path);
void writeBytes(const std::string& path, const Bytes& bytes);
// Every file below a folder (or the file itself), by path.
std::map<std::string, Bytes> snapshot(const fs::path& path);

// Where the version bytes of every page lie in a file, low byte first, as
// djvu_versions.py finds them by walking the file's chunks.
std::vector<std::size_t> versionOffsets(const Bytes& bytes);
// Rewrites a multi-page document's directory into the older version 0, as
// early encoders wrote it (directory_v0.py).
void writeOlderDirectory(const std::string& path);
// The page versions djvudump reports, in its order.
std::vector<int> dumpedVersions(const std::string& path);
// Every page as ddjvu renders it.
std::vector<Bytes> renderedPages(const std::string& path);
// Runs a shell command; its standard output.
std::string shellOutput(const std::string& command);
std::string quoted(const std::string& text);
// Compresses with DjVuLibre's own BZZ encoder.
Bytes bzzEncode(const Bytes& plain);
