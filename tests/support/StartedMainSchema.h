#pragma once
// A test fixture holding the real main schema, built with delivery off as at
// program start and then started, so links behave as in the running program.

#include <gtest/gtest.h>

#include <memory>

#include "core/Delivery.h"
#include "shell/TClassMainForm_4AFA388.h"

class StartedMainSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDelivery(false);
        schema = std::make_unique<TClassMainForm_4AFA388>();
        schema->mainForm.start();
    }
    void TearDown() override
    {
        schema.reset();
        setDelivery(false);
    }

    std::unique_ptr<TClassMainForm_4AFA388> schema;
};
