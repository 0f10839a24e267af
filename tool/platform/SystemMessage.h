#pragma once
// The system's words for an error, as the tool's report quotes them after a
// colon, as it quotes strerror's: Windows's messages are sentences, some of
// several lines, each ending in a full stop and a line break.

#include <string>

// message (UTF-8) as one clause: its lines joined by spaces, without the
// spaces and full stop at its end.
std::string messageClause(const std::string& message);
