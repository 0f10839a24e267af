/*
 * Runs an edit control that tests its text at each change notification. Typing and doText both
 * arrive as EN_CHANGE and lead to check(), which remembers a number, leaves an unfinished one
 * standing or restores the last accepted text. A reader calling Text() takes the same path, so a
 * read can also rewrite the control.
 */
#include "options/THIEdit.h"

#include <vector>

#include "options/NumberSyntax.h"
#include "win32/Cursor.h"

void THIEdit::setup()
{
    // Until a check succeeds, taking back returns to the start text with the
    // caret at its end, the state a user sees first.
    accepted_ = {StartText, static_cast<DWORD>(StartText.size())};
    createWith("EDIT", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
               StartText);
}

void THIEdit::doText(const TData& value)
{
    mode_ = Mode::Checking;
    SetWindowTextA(window(), value.toText().c_str());
}

TData THIEdit::Text()
{
    const auto value = check();
    return value ? TData(*value) : TData();
}

bool THIEdit::handleNotification(const WinMessage& message, LRESULT& result)
{
    if (message.msg != WM_COMMAND || HIWORD(message.wParam) != EN_CHANGE)
        return THIWin::handleNotification(message, result);
    if (mode_ == Mode::Checking && check())
        onChange.fire(text());
    // Ends a skip after one notification, so the next change is checked again.
    mode_ = Mode::Checking;
    result = 0;
    return true;
}

LRESULT THIEdit::handleMessage(const WinMessage& message)
{
    if (message.msg == WM_SETCURSOR && LOWORD(message.lParam) == HTCLIENT) {
        // Returning TRUE ends the handling here; the default handling would put the edit's own
        // cursor back.
        if (HCURSOR cursor = standardCursor(Cursor)) {
            SetCursor(cursor);
            return TRUE;
        }
    }
    return callDefault(message);
}

std::optional<int32_t> THIEdit::check()
{
    const std::string current = text();
    DWORD selectionStart = 0;
    SendMessageA(window(), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), 0);
    const std::string lowered = lowerAscii(current);
    if (const auto value = parseNumber(lowered)) {
        accepted_ = {current, selectionStart};
        return value;
    }
    // The added "0" tells unfinished from wrong: "-" becomes "-0" and may stay, while "12x"
    // becomes "12x0" and is taken back.
    if (!parseNumber(lowered + "0")) {
        // Must come before the text is set: SetWindowTextA sends EN_CHANGE before it returns, and
        // that nested notification has to find the skip.
        mode_ = Mode::SkipOnce;
        SetWindowTextA(window(), accepted_.text.c_str());
        SendMessageA(window(), EM_SETSEL, accepted_.caret, accepted_.caret);
    }
    return std::nullopt;
}

std::string THIEdit::text() const
{
    // The extra byte is for the terminating NUL.
    std::vector<char> buffer(GetWindowTextLengthA(window()) + 1);
    const int length = GetWindowTextA(window(), buffer.data(), int(buffer.size()));
    return std::string(buffer.data(), length > 0 ? size_t(length) : 0);
}
