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
}
