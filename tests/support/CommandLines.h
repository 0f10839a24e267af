#pragma once
// The command lines that the front end starts the tool with, built the way
// the tests expect them: the tool's quoted path, the version switch, then one
// item per dropped name, newest first.

#include <string>
#include <vector>

// The tool in a folder (given with its trailing backslash), in quotes.
inline std::string quotedTool(const std::string& folder)
{
    return "\"" + folder + "kestrune.exe\"";
}

// What comes before the first item: the quoted tool and the version switch,
// and the space that separates them from the list.
inline std::string commandHead(const std::string& folder, const std::string& version)
{
    return quotedTool(folder) + " --version=" + version + " ";
}

// One name as the list holds it: a space, then the name in quotes.
inline std::string item(const std::string& name) { return " \"" + name + "\""; }

// The items of these names, in the order given.
inline std::string items(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += item(name);
    return list;
}

// The items of names given in the order they were dropped, newest first as
// the list holds them.
inline std::string itemsNewestFirst(const std::vector<std::string>& names)
{
    return items({names.rbegin(), names.rend()});
}
