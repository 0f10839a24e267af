#pragma once
// Multi-line texts of the resources (point names, menu entries): a line ends
// at a carriage return, and a line feed right after it belongs to that line
// break. A lone line feed is part of the line. An empty text has no lines.

#include <string>
#include <vector>

std::vector<std::string> splitTextLines(const std::string& text);
