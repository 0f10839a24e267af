/*
 * Holds one program-wide flag, false until setDelivery(true) is called.
 */
#include "core/Delivery.h"

namespace {
bool g_deliveryOn = false;
}

bool deliveryOn() { return g_deliveryOn; }
void setDelivery(bool on) { g_deliveryOn = on; }
