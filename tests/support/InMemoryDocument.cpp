/*
 * Builds a document from the inside out: page() and form() pass their finished contents to
 * chunk(), which puts the id and size in front.
 */
#include "tests/support/InMemoryDocument.h"

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes chunk(const std::string& id, const Bytes& data)
{
    const auto size = static_cast<std::uint32_t>(data.size());
    Bytes bytes(id.begin(), id.end());
    bytes = bytes
        + Bytes{std::uint8_t(size >> 24), std::uint8_t(size >> 16), std::uint8_t(size >> 8),
                std::uint8_t(size)};
    bytes = bytes + data;
    // The size written above leaves the pad out: the seven Sjbz bytes in page() get size 7 but
    // take up eight.
    if (data.size() % 2)
        bytes.push_back(0);
    return bytes;
}

Bytes form(const std::string& type, const Bytes& chunks)
{
    return chunk("FORM", Bytes(type.begin(), type.end()) + chunks);
}

Bytes file(const Bytes& outerForm) { return Bytes{'A', 'T', '&', 'T'} + outerForm; }

Bytes page(const Bytes& info)
{
    return form("DJVU", chunk("INFO", info) + chunk("Sjbz", Bytes(7, 0x55)));
}
