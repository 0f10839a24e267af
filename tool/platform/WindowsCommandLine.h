#pragma once
// A Windows program gets its command line as one string, which it splits
// itself. Programs built with Microsoft's C runtime split it by the rules
// below, which cmd.exe, PowerShell and the front end quote for; the tool
// splits it here rather than through shell32's CommandLineToArgvW, since
// shell32 loads user32, and a console program with user32 loaded is no
// longer told when the user logs off or Windows shuts down.

#include <string>
#include <vector>

// The arguments of commandLine (UTF-8), without the program's name: that is
// taken up to the first space or tab, or between quotes, as it is. The
// arguments are parted by spaces and tabs outside quotes; a quote begins or
// ends a quoted stretch, and two quotes within one stand for a quote. 2n
// backslashes before a quote stand for n, and the quote is a quote; 2n+1
// stand for n and a literal quote. Backslashes before anything else are
// kept as they are.
std::vector<std::string> commandLineArguments(const std::string& commandLine);
