#pragma once
// The wildcards of named and listed paths, expanded by kestrune.exe itself
// as Windows programs do (no Windows shell expands them): "*" for any run
// of characters and "?" for any one, in the last part of a path, matched
// without regard to case. Neither character can occur in a Windows file
// name, so a path holding one is always a pattern.

#include <functional>
#include <string>
#include <vector>

// Whether name (one part of a path) matches pattern. As on Windows, a
// pattern ending in ".*" also matches a name without that dot, so that
// "*.*" matches every name.
bool matchesWildcard(const std::string& pattern, const std::string& name);

// Every name in a folder, hidden ones too, as the platform reads it; the
// folder is spelt as the user wrote it ("." for the current one).
using FolderNames = std::function<std::vector<std::string>(const std::string& folder)>;

// The paths with each pattern replaced by the paths it matches, in the
// tool's name order, each spelt as the pattern's folder part followed by
// the name found. A pattern that matches nothing stays as it is, so that
// the tool reports it "not found". Only paths come here, after the options
// have been read: a name found that starts with "-" is a path like any
// other.
std::vector<std::string> expandWildcards(const std::vector<std::string>& paths,
                                         const FolderNames& namesIn);
