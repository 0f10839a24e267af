/*
 * Checks the order in which a schema frees its elements, each of which logs its number from its
 * destructor.
 */
#include <vector>

#include <gtest/gtest.h>

#include "core/Schema.h"

namespace {

struct Tracked : Element {
    Tracked(std::vector<int>& log, int id) : log(log), id(id) {}
    ~Tracked() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
};

struct ThreeElements : Schema {
    explicit ThreeElements(std::vector<int>& log)
    {
        create<Tracked>(log, 1);
        create<Tracked>(log, 2);
        create<Tracked>(log, 3);
    }
};

TEST(Schema, FreesInCreationOrderWithTheFirstLast)
{
    // The log is declared outside the inner scope because the destructors still write to it.
    std::vector<int> log;
    {
        ThreeElements schema(log);
    }
    EXPECT_EQ(log, (std::vector<int>{2, 3, 1}));
}

}  // namespace
