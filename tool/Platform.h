#pragma once
// What the tool needs of the operating system, in one small interface:
// command-line arguments, file and folder access, console output. Paths are
// UTF-8 here; each platform's file converts at its own edge.

#include <memory>
#include <string>
#include <vector>

#include "tool/format/RandomAccessFile.h"

namespace platform {

// The program's arguments (without the program name), as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);

// Text as it should end each output line.
const char* lineEnd();
// Writes text to standard output byte for byte (no newline translation),
// or as its characters to a console. False when it could not all be
// written (a full disk, a closed pipe).
bool writeOutput(const std::string& text);
bool writeError(const std::string& text);

enum class PathKind { Missing, File, Folder, Other };
PathKind pathKind(const std::string& path);

// DevicePath: a path into Windows's device namespace ("\\.\..."), refused.
enum class OpenFailure { None, Missing, Folder, ReadOnly, Locked, Other, DevicePath };
struct OpenedFile {
    std::unique_ptr<RandomAccessFile> file;
    OpenFailure failure = OpenFailure::None;
};
OpenedFile openFile(const std::string& path, bool forWriting);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};
// The folder's entries other than "." and ".."; folders reached through
// links are left out so that a search always ends. False when unreadable.
bool listFolder(const std::string& path, std::vector<FolderEntry>& entries);

// Whether c separates folder names in a path.
bool isSeparator(char c);
char separator();

}  // namespace platform
