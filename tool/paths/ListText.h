#pragma once
// A list's bytes as text. A list that starts with a byte order mark says how
// it is written: UTF-16 of either byte order (what Windows PowerShell's ">"
// and Out-File write) becomes UTF-8 here, and the UTF-8 mark (Notepad's) is
// passed over. Any other list is bytes, passed on as they come.

#include <cstddef>
#include <string>

class ListText {
public:
    // Stands in the text of a UTF-16 list for a unit that is no character:
    // a lone surrogate, or the odd byte of a list cut in the middle of a
    // unit. No UTF-8 holds this byte, so it cannot be mistaken.
    static constexpr char kBroken = '\xFF';

    // Appends the text of the list's next bytes to text. The start is held
    // back while it may still turn out to be a mark, and a character while
    // it is still incomplete.
    void decode(const char* bytes, std::size_t count, std::string& text);
    // Appends what was held back, once the list has ended.
    void finish(std::string& text);

    // Whether the list turned out to be UTF-16, once its start has come.
    bool isUtf16() const
    {
        return form_ == Form::Utf16LittleEndian || form_ == Form::Utf16BigEndian;
    }

private:
    enum class Form { Unknown, Bytes, Utf16LittleEndian, Utf16BigEndian };

    void decodeUtf16(const char* bytes, std::size_t count, std::string& text);
    void decodeUnit(char16_t unit, std::string& text);

    Form form_ = Form::Unknown;
    std::string start_;  // while it may still be a mark
    int heldByte_ = -1;  // the first byte of a unit
    char16_t highSurrogate_ = 0;
};
