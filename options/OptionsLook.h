#pragma once
// Looks that the Options window and its version group share.

#include "win32/Gdi.h"

// The dialog font of the window and its box and edit.
inline const FontSpec kDialogFont{"MS Sans Serif", 8, false, 0, false};
