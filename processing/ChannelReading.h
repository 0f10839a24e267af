#pragma once
// Reading a child's output channel to its end. Portable: the caller does the
// reading, this decides when the channel has ended. Only a failed read ends
// it (normally the broken pipe once the last writer has closed its end). A
// read of no bytes is the child's empty write: stopping there would end the
// capture early and leave the child blocked on a pipe nobody empties.

#include <cstddef>
#include <functional>
#include <string>

// Reads up to capacity bytes into buffer and sets got; false when the
// channel has ended.
using ChannelRead = std::function<bool(char* buffer, size_t capacity, size_t& got)>;

// Reads until the channel ends, appending every byte to sink if there is one.
void drainChannel(const ChannelRead& read, std::string* sink);
