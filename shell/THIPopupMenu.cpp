#include "shell/THIPopupMenu.h"

#include "elements/TextLines.h"

namespace {

// Every menu entry of the program takes its command identifier from this
// counter. Child controls count from 32768, so a control's notification,
// which also arrives as WM_COMMAND, never matches an entry.
UINT nextMenuCommand()
{
    static UINT counter = 4096;
    return counter++;
}

}  // namespace

THIPopupMenu::THIPopupMenu(THIWin& owner)
    : owner_(owner), watching_(owner, [this](const WinMessage& message, LRESULT&) {
          watch(message);
          return false;  // the command goes on to the window's other handlers
      })
{
}

THIPopupMenu::~THIPopupMenu()
{
    if (menu_)
        DestroyMenu(menu_);
}

void THIPopupMenu::setItems(const std::string& items)
{
    for (const std::string& line : splitTextLines(items))
        append(line);
}

void THIPopupMenu::append(const std::string& line)
{
    if (!menu_)
        menu_ = CreatePopupMenu();
    const UINT command = nextMenuCommand();
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID;
    item.wID = command;
    std::string text = line;
    if (line == "-") {
        item.fType = MFT_SEPARATOR;
        item.fState = MFS_GRAYED;
    } else {
        item.fMask |= MIIM_STRING;
        item.fType = MFT_STRING;
        item.fState = MFS_ENABLED | MFS_UNCHECKED;
        item.dwTypeData = text.data();
        item.cch = static_cast<UINT>(text.size());
    }
    (void)InsertMenuItemA(menu_, static_cast<UINT>(-1), TRUE, &item);
    commands_.push_back(command);
}

void THIPopupMenu::doPopup(const TData&)
{
    POINT mouse{};
    (void)GetCursorPos(&mouse);
    HWND owner = owner_.window();
    // The owner must be in the foreground for a click outside to close the menu.
    (void)SetForegroundWindow(owner);
    (void)TrackPopupMenu(menu_, 0, mouse.x, mouse.y, 0, owner, nullptr);
}

void THIPopupMenu::watch(const WinMessage& message) const
{
    if (message.msg != WM_COMMAND)
        return;
    // The whole wParam must equal the command: a notification code in the
    // high word makes it something else.
    for (size_t position = 0; position < commands_.size(); ++position) {
        if (message.wParam == commands_[position]) {
            onSelect.fire(static_cast<int32_t>(position));
            return;
        }
    }
}
