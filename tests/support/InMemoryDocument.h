#pragma once
// Builds small DjVu files in memory, chunk by chunk, for cases DjVuLibre
// never writes (odd INFO layouts, damaged structures).

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// A chunk: four-letter id, big-endian size, data, pad byte when odd.
Bytes chunk(const std::string& id, const Bytes& data);
// A FORM chunk of the given type around already-built chunks.
Bytes form(const std::string& type, const Bytes& chunks);
// "AT&T" followed by the outer form.
Bytes file(const Bytes& outerForm);
// A page form whose INFO chunk holds exactly these bytes.
Bytes page(const Bytes& info);
Bytes operator+(Bytes a, const Bytes& b);
