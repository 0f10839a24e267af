#include <gtest/gtest.h>

#include "elements/THICopy.h"
#include "elements/THIFormatStr.h"
#include "elements/THILength.h"
#include "elements/THIMath.h"
#include "elements/THIMemory.h"
#include "elements/THIReplace.h"
#include "tests/elements/Probes.h"

namespace {

// The chain that turns a tool's output into the status text: the end of the
// output, less its last two bytes, eight bytes at most, with arrows for "to"
// and ". OK!" after it. These are the kinds and links of the main window's
// chain, built natively; the schema itself, where the word after the slice
// follows the tool's exit status, is tested under Wine (result_line_test).
struct ResultChain {
    THIMemory toolOutput;
    THILength outputLength;
    THIMath tailStart{THIMath::Op::Subtract, TData(0.0), TData(9.0), ResultKind::Real};
    THICopy tailCopy{0, 8};
    THIReplace arrowReplace{"to", "->"};
    THIFormatStr okFormat{"%1. OK!", 2};
    THIMemory statusText{TData("Drop Files Here")};

    ResultChain()
    {
        toolOutput.onData.link<&THILength::doLength>(outputLength);
        outputLength.Text.link<&THIMemory::Value>(toolOutput);
        outputLength.onLength.link<&THIMath::doCalc>(tailStart);
        tailStart.A.link<&THILength::Length>(outputLength);
        tailStart.onResult.link<&THICopy::doCopy>(tailCopy);
        tailCopy.Text.link<&THIMemory::Value>(toolOutput);
        tailCopy.Start.link<&THIMath::Result>(tailStart);
        tailCopy.onCopy.link<&THIReplace::doReplace>(arrowReplace);
        arrowReplace.onReplaced.link<&THIFormatStr::doFormat>(okFormat);
        okFormat.onFormatted.link<&THIMemory::doValue>(statusText);
    }
};

using ResultLine = DeliveryOn;

TEST_F(ResultLine, EndOfTheOutputBecomesTheStatusText)
{
    const std::pair<const char*, const char*> cases[] = {
        {"file1.djvu: 26 to 21\r\n", "26 -> 21. OK!"},
        {"26 to 21", "26 -> 21. OK!"},
        {"stopped\r\n", "s->pped\r. OK!"},
        {"ototo\r\n", "o->->\r\n. OK!"},
        {"x", "x. OK!"},
        {"\r\n", "\r\n. OK!"},
        {"a.djvu 24 to 21\r\nb.djvu 25 to 21\r\n", "25 -> 21. OK!"},
        {"100% to 21\r\n", "0% -> 21. OK!"},
        {"x: 26 TO 21\r\n", "26 TO 21. OK!"},
        {"Error: cannot open\r\n", "not open. OK!"},
        {"done\r\n", "done\r\n. OK!"},
        {"50%1 to %2\r\n", "%1 -> %2. OK!"},
    };
    for (const auto& [output, line] : cases) {
        ResultChain chain;
        chain.toolOutput.doValue(TData(output));
        EXPECT_EQ(chain.statusText.Value(), TData(line)) << output;
    }
}

TEST_F(ResultLine, EmptyOutputLeavesTheStatusTextAsItWas)
{
    ResultChain chain;
    chain.toolOutput.doValue(TData(""));
    EXPECT_EQ(chain.statusText.Value(), TData("Drop Files Here"));

    chain.toolOutput.doValue(TData("file1.djvu: 26 to 21\r\n"));
    chain.toolOutput.doValue(TData(""));
    EXPECT_EQ(chain.statusText.Value(), TData("26 -> 21. OK!"));
}

TEST_F(ResultLine, IntermediateValuesKeepTheirKinds)
{
    ResultChain chain;
    chain.toolOutput.doValue(TData("file1.djvu: 26 to 21\r\n"));
    EXPECT_EQ(chain.outputLength.Length(), TData(22));
    EXPECT_EQ(chain.tailStart.Result(), TData(13.0));
}

}  // namespace
