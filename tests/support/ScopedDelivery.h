#pragma once
// The event delivery switch set for as long as an object lives and put back
// as it was afterwards, also when a failed assertion ends a test early, so no
// test leaves delivery on for the next.

#include <gtest/gtest.h>

#include "core/Delivery.h"

class ScopedDelivery {
public:
    explicit ScopedDelivery(bool on) : before_(deliveryOn()) { setDelivery(on); }
    ~ScopedDelivery() { setDelivery(before_); }
    ScopedDelivery(const ScopedDelivery&) = delete;
    ScopedDelivery& operator=(const ScopedDelivery&) = delete;

private:
    bool before_;
};

// A test whose elements pass events and data on as in the running program.
class DeliveryOn : public ::testing::Test {
private:
    ScopedDelivery delivery_{true};
};
