/*
 * Cuts a stream of decoded text into entries and tells for each whether it is a path or refused.
 * next collects text up to the separator and calls fill whenever it runs out, so an entry may span
 * many reads; judge then checks the finished entry and may rewrite its text. fill throws away
 * text_ and restarts at_, so it may be called only when all of text_ has been taken.
 */
#include "tool/paths/PathList.h"

#include "tool/paths/Utf8.h"

namespace {

const char* const kNulByte = "holds a NUL byte (a list made with find -print0 needs --null)";
const char* const kNulCharacter = "holds a NUL character (a list separated by NULs needs --null)";
const char* const kBrokenUtf16 =
    "holds a UTF-16 unit that is no character (a lone surrogate, or a list cut in the middle "
    "of a character)";
const char* const kNotInCodePage = "is neither UTF-8 nor text in the console's code page";

}  // namespace

bool PathList::fill()
{
    text_.clear();
    at_ = 0;
    // A read may bring no more than part of a mark or of a character.
    while (text_.empty()) {
        if (ended_)
            return false;
        const long long got = stream_.read(buffer_.data(), buffer_.size());
        if (got <= 0) {
            ended_ = true;
            failed_ = got < 0;
            decoder_.finish(text_);
            // What the decoder held back is handed out even after a failed read; next looks at
            // failed_ once that is used up.
            return !text_.empty();
        }
        decoder_.decode(buffer_.data(), static_cast<std::size_t>(got), text_);
    }
    return true;
}

PathList::Next PathList::next(Entry& entry)
{
    const char separator = reading_.nullSeparated ? '\0' : '\n';
    std::string& text = entry.text;
    for (;;) {
        text.clear();
        entry.refusal.clear();
        bool sawEnd = false;
        for (;;) {
            if (at_ == text_.size() && !fill())
                break;
            const std::size_t found = text_.find(separator, at_);
            const std::size_t stop = found == std::string::npos ? text_.size() : found;
            text.append(text_, at_, stop - at_);
            at_ = stop;
            if (found != std::string::npos) {
                ++at_;
                sawEnd = true;
                break;
            }
        }
        // An entry cut short by a failed read names nothing.
        if (!sawEnd && failed_)
            return Next::Failed;
        // Done before the test for an empty entry, so that a blank line ending in CR LF is passed
        // over too.
        if (reading_.windowsText && !reading_.nullSeparated && !text.empty() && text.back() == '\r')
            text.pop_back();
        // A last entry needs no separator: for "a\nb", "b" is returned here and the following call
        // gives End.
        if (!text.empty())
            return judge(entry);
        if (!sawEnd)
            return Next::End;
    }
}

PathList::Next PathList::judge(Entry& entry) const
{
    std::string& text = entry.text;
    // In a list of bytes 0xFF may belong to a name, so kBroken has its meaning only after UTF-16.
    if (decoder_.isUtf16() && text.find(ListText::kBroken) != std::string::npos) {
        std::string shown;
        for (const char c : text) {
            if (c == ListText::kBroken)
                appendUtf8(0xFFFD, shown);
            else
                shown += c;
        }
        text = shown;
        entry.refusal = kBrokenUtf16;
        return Next::Refused;
    }
    if (text.find('\0') != std::string::npos) {
        entry.refusal = decoder_.isUtf16() ? kNulCharacter : kNulByte;
        return Next::Refused;
    }
    // Text decoded from UTF-16 is UTF-8 already.
    if (decoder_.isUtf16() || !reading_.notUtf8 || isUtf8(text))
        return Next::Path;
    // The text is replaced only on success, so a refused entry keeps the bytes as read.
    const std::optional<std::string> read = reading_.notUtf8(text);
    if (!read) {
        entry.refusal = kNotInCodePage;
        return Next::Refused;
    }
    text = *read;
    return Next::Path;
}
