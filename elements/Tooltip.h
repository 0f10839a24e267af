#pragma once
// The program's one tooltip window. It is made when the first control with a
// tooltip text is set up; every such control is registered with it as a tool
// that the tooltip window watches by itself (TTF_SUBCLASS).

#include <windows.h>

#include <string>

void addTooltip(HWND control, const std::string& text);
