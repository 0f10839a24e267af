#pragma once
// The context menu: a pop-up menu owned by a window element. Its entries are
// the lines of its Items text ("-" makes a separator); doPopup shows it at
// the mouse. The system posts the chosen entry's command to the owner window
// after the menu has closed; when that message arrives, onSelect fires with
// the entry's position.

#include <windows.h>

#include <string>
#include <vector>

#include "core/Element.h"
#include "core/Link.h"
#include "elements/THIWin.h"

class THIPopupMenu : public Element {
public:
    explicit THIPopupMenu(THIWin& owner);
    ~THIPopupMenu() override;

    // The Items setting: one entry per line, appended in order.
    void setItems(const std::string& items);

    // Shows the menu with its top-left corner at the mouse; the value is ignored.
    void doPopup(const TData& ignored);
    Event onSelect;  // the chosen entry's position, separators counted, from 0

    HMENU menu() const { return menu_; }

private:
    void append(const std::string& line);
    void watch(const WinMessage& message) const;

    THIWin& owner_;
    HMENU menu_ = nullptr;
    std::vector<UINT> commands_;  // by position
    THIWin::HookRegistration watching_;
};
