#include "elements/THIControl.h"

#include "elements/Tooltip.h"

void THIControl::createWith(const char* className, DWORD style, DWORD exStyle,
                            const std::string& text)
{
    createControl(className, style, exStyle, parent_, Place.left, Place.top, Place.width,
                  Place.height, text.c_str());
    applyFont(font().underline);
    if (!Hint.empty())
        addTooltip(window(), Hint);
    // Tab belongs to the form, which moves the focus on if it navigates by
    // Tab; the control neither acts on the key nor types it.
    tabToForm_.emplace(*this, [this](const WinMessage& message, LRESULT& result) {
        if (message.msg == WM_KEYDOWN && message.wParam == VK_TAB)
            SendMessageA(GetAncestor(window(), GA_ROOT), WM_KEYDOWN, VK_TAB, message.lParam);
        else if (message.msg != WM_CHAR || message.wParam != '\t')
            return false;
        result = 0;
        return true;
    });
}
