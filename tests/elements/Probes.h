#pragma once
// Stand-ins that the element tests wire to the kinds under test: a recorder
// for events, fixed and counting sources for data inputs, and a fixture that
// lets events through as a running program does.

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "core/Delivery.h"
#include "core/Link.h"

// Failure messages show a value with its kind.
inline void PrintTo(const TData& value, std::ostream* out)
{
    static const char* const kinds[] = {"empty", "int", "real", "str", "bitmap"};
    *out << kinds[static_cast<int>(value.kind())] << " \"" << value.toText() << '"';
}

// Records every value an event delivers.
struct Recorder {
    std::vector<TData> values;
    void doRecord(const TData& value) { values.push_back(value); }
};

// A data source that gives a fixed value and counts how often it is read.
struct Fixed {
    explicit Fixed(TData value) : value(std::move(value)) {}
    TData value;
    int reads = 0;
    TData Value()
    {
        ++reads;
        return value;
    }
};

// A data source that gives 1, 2, 3, ... one step per read.
struct Ticker {
    int32_t reads = 0;
    TData Value() { return TData(++reads); }
};

class DeliveryOn : public ::testing::Test {
protected:
    void SetUp() override { setDelivery(true); }
    void TearDown() override { setDelivery(false); }
};
