/*
 * Empties a channel in pieces of up to 256 bytes, dropping them without a sink.
 */
#include "processing/ChannelReading.h"

void drainChannel(const ChannelRead& read, std::string* sink)
{
    char buffer[256];
    for (size_t got = 0; read(buffer, sizeof buffer, got); got = 0) {
        if (sink)
            sink->append(buffer, got);
    }
}
