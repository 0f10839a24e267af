#include <gtest/gtest.h>

#include "processing/THIExitVerdict.h"

namespace {

struct Status {
    TData code;
    TData Value() { return code; }
};

TEST(ExitVerdict, OnlyTheIntegerZeroIsSuccess)
{
    setDelivery(true);
    const struct {
        TData code;
        const char* word;
    } cases[] = {
        {TData(0), "OK!"},
        {TData(1), "Error!"},
        {TData(-1), "Error!"},                       // e.g. a crash status read as signed
        {TData(static_cast<int32_t>(0xC0000005)), "Error!"},
        {TData(), "Error!"},                         // no status: nothing vouches for success
    };
    Status status;
    THIExitVerdict verdict;
    verdict.ZeroText = "OK!";
    verdict.OtherText = "Error!";
    verdict.Code.link<&Status::Value>(status);
    for (const auto& c : cases) {
        status.code = c.code;
        EXPECT_EQ(verdict.Text(), TData(c.word)) << c.code.toText();
    }
    setDelivery(false);
}

}  // namespace
