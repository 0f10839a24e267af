/*
 * Serves small reads from the shared start of the file where it covers them whole, and otherwise
 * from a private window refilled at the requested offset.
 */
#include "tool/format/FileWindow.h"

#include <algorithm>
#include <cstring>

bool FileStart::read(RandomAccessFile& file)
{
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.size(), kSize)));
    return file.readAt(0, bytes.data(), bytes.size());
}

bool FileWindow::read(std::uint64_t offset, void* into, std::size_t count)
{
    const std::uint64_t fileSize = file_.size();
    // Testing offset first keeps the subtraction from wrapping.
    if (count > kWindowSize || offset > fileSize || count > fileSize - offset)
        return false;
    if (offset + count <= start_.bytes.size()) {
        std::memcpy(into, start_.bytes.data() + offset, count);
        return true;
    }
    const bool inWindow = offset >= windowStart_ && offset - windowStart_ + count <= windowLength_;
    if (!inWindow) {
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kWindowSize, fileSize - offset));
        if (!file_.readAt(offset, window_.data(), length)) {
            // The failed read may have overwritten part of the window, so its old contents no
            // longer count.
            windowLength_ = 0;
            return false;
        }
        windowStart_ = offset;
        windowLength_ = length;
    }
    std::memcpy(into, window_.data() + (offset - windowStart_), count);
    return true;
}
