#pragma once
// Test fixtures holding the real main schema, built with delivery off as at
// program start: BuiltMainSchema leaves the start step to the test, and
// StartedMainSchema takes it, so links behave as in the running program.

#include <memory>

#include <gtest/gtest.h>

#include "shell/Program.h"
#include "shell/TClassMainForm_4AFA388.h"
#include "tests/support/ScopedDelivery.h"

class BuiltMainSchema : public ::testing::Test {
protected:
    void SetUp() override { schema = std::make_unique<TClassMainForm_4AFA388>(); }

    HWND window() const { return schema->mainForm.window(); }

    // Before the schema: delivery is put back only once the schema is gone.
    ScopedDelivery delivery_{false};
    Program program;
    std::unique_ptr<TClassMainForm_4AFA388> schema;
};

class StartedMainSchema : public BuiltMainSchema {
protected:
    void SetUp() override
    {
        BuiltMainSchema::SetUp();
        program.start();
    }
};
