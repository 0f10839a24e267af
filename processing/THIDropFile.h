#pragma once
// Accepts files dropped from the shell onto a form. From the start step on,
// the form is registered as a drop target; every drop fires onFileDropped per
// name, in the drop's order, then releases the drop and fires onDropEnd.

#include "core/Link.h"
#include "core/Startup.h"
#include "elements/THIWin.h"

class THIDropFile : public Element {
public:
    explicit THIDropFile(THIWin& form);
    ~THIDropFile() override;

    // One full path per dropped name, fetched whole whatever its length.
    Event onFileDropped;
    // After the last name of a drop, with the empty value.
    Event onDropEnd;

    // How many names the last drop held (0 before the first drop).
    TData DropCount() { return TData(dropCount_); }

private:
    void handleDrop(HDROP drop);

    THIWin& form_;
    StartupEntry startup_;
    THIWin::HookRegistration hook_;
    int32_t dropCount_ = 0;
};
