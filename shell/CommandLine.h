#pragma once
// Reading the program's first command-line parameter. Portable: the entry
// hands in GetCommandLineA's text.

#include <string>

// The first parameter after the program name: leading characters up to code
// 32 and pairs of adjacent double quotes are skipped; the parameter runs to
// the next character up to code 32 outside double quotes; surrounding double
// quotes are removed.
std::string firstParameter(const std::string& commandLine);

// The parameter that asks for the information box instead of the program.
bool isInfoRequest(const std::string& parameter);
