#pragma once
// The program-wide switch that lets events and data reads through. It is off
// while schemas are built and after the main window has accepted a close, so
// nothing acts on elements or windows that are not ready or already gone.

bool deliveryOn();
void setDelivery(bool on);
