#pragma once
// A fixture that lets events through as a running program does.

#include <gtest/gtest.h>

#include "core/Delivery.h"

class DeliveryOn : public ::testing::Test {
protected:
    void SetUp() override { setDelivery(true); }
    void TearDown() override { setDelivery(false); }
};
