#pragma once
// A test fixture holding the real main schema, built with delivery off as at
// program start and then started, so links behave as in the running program.

#include <memory>

#include <gtest/gtest.h>

#include "shell/Program.h"
#include "shell/TClassMainForm_4AFA388.h"
#include "tests/support/ScopedDelivery.h"

class StartedMainSchema : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = std::make_unique<TClassMainForm_4AFA388>();
        program.start();
    }

    // Before the schema: delivery is put back only once the schema is gone.
    ScopedDelivery delivery_{false};
    Program program;
    std::unique_ptr<TClassMainForm_4AFA388> schema;
};
