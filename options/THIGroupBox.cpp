#include "options/THIGroupBox.h"

void THIGroupBox::setup()
{
    // WS_EX_CONTROLPARENT lets Tab reach the controls inside the box;
    // WS_CLIPCHILDREN keeps the frame from painting over them.
    createWith("BUTTON", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | BS_GROUPBOX, WS_EX_CONTROLPARENT,
               Caption);
}
