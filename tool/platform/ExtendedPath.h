#pragma once
// Windows paths in the extended form ("\\?\C:\...", "\\?\UNC\server\share\..."),
// the only form in which Windows takes every name as it is: a plain path
// stops at 260 characters, reads a last part named like a device ("con.djvu",
// "nul") as the device, and strips trailing dots and spaces from names, so
// that a folder "Vol. 2." cannot be reached. The extended form does none of
// that, but also resolves nothing: "." and "..", relative paths and forward
// slashes are worked out here first, as the user meant them.

#include <optional>
#include <string>

// The extended form of a path as the user wrote it (UTF-8), made absolute
// against currentFolder (an absolute path, as the system reports it) when
// it is relative; "D:name" on a drive other than currentFolder's starts at
// that drive's root. Nothing when the path names the device namespace
// ("\\.\..."), which the tool does not open. A path already in the
// extended form, and an empty one, are returned as they are.
std::optional<std::string> extendedPath(const std::string& path, const std::string& currentFolder);

// For a path on a drive named without a separator ("D:name"), when that is
// not the drive of currentFolder, the drive's letter: such a path starts in
// that drive's own current folder, which the platform may know (cmd.exe
// keeps one for each drive). Nothing for any other path.
std::optional<char> otherDrive(const std::string& path, const std::string& currentFolder);
