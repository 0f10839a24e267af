#pragma once
// The program-wide switch that lets events and data reads through. It is off
// while schemas are built and after the main window has accepted a close, so
// nothing acts on elements or windows that are not ready or already gone.
// Program's constructor turns it off and its start step on (shell/Program.h).
// That is what keeps a schema's constructor to creating, configuring and
// linking: whatever else it fires or reads comes to nothing, and nothing
// else checks it.

bool deliveryOn();
void setDelivery(bool on);
