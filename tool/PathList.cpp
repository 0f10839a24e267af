/*
 * Cuts a byte stream into entries, one per call of next. When the buffer is used up next calls
 * fill, so an entry may span several reads. After an empty or failed read the stream is left
 * alone.
 */
#include "tool/PathList.h"

#include <algorithm>

bool PathList::fill()
{
    if (ended_)
        return false;
    const long long got = stream_.read(buffer_.data(), buffer_.size());
    if (got <= 0) {
        ended_ = true;
        failed_ = got < 0;
        return false;
    }
    at_ = 0;
    end_ = static_cast<std::size_t>(got);
    return true;
}

PathList::Next PathList::next(std::string& path)
{
    const char separator = reading_.nullSeparated ? '\0' : '\n';
    for (;;) {
        path.clear();
        bool sawEnd = false;
        for (;;) {
            if (at_ == end_ && !fill())
                break;
            const char* begin = buffer_.data() + at_;
            const char* stop = buffer_.data() + end_;
            const char* found = std::find(begin, stop, separator);
            path.append(begin, found);
            at_ = static_cast<std::size_t>(found - buffer_.data());
            if (found != stop) {
                ++at_;
                sawEnd = true;
                break;
            }
        }
        // An entry cut short by a failed read names nothing.
        if (!sawEnd && failed_)
            return Next::Failed;
        // Only the list's first entry can carry the mark, even when it is otherwise empty.
        if (!started_) {
            started_ = true;
            if (reading_.windowsText && path.compare(0, 3, "\xEF\xBB\xBF") == 0)
                path.erase(0, 3);
        }
        if (reading_.windowsText && !reading_.nullSeparated && !path.empty() && path.back() == '\r')
            path.pop_back();
        if (!path.empty())
            return Next::Path;
        // A last entry without a separator was returned above; the call after it ends here.
        if (!sawEnd)
            return Next::End;
    }
}
