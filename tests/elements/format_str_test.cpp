/*
 * Checks how THIFormatStr fills the placeholders of a mask from its linked inputs and the value
 * given to doFormat. One test covers the placeholder rules through a table with nothing linked,
 * and the others link probes to see when inputs are read and how a whole command line is put
 * together.
 */
#include <string>

#include <gtest/gtest.h>

#include "elements/THIFormatStr.h"
#include "tests/support/Probe.h"
#include "tests/support/ScopedDelivery.h"

namespace {

// Adds a one-shot helper to the delivery fixture: it builds a formatter, sends it one value and
// returns the text that came out.
class FormatStr : public DeliveryOn {
protected:
    // Formats with unlinked inputs only.
    static std::string format(const std::string& mask, int dataCount, const TData& incoming)
    {
        THIFormatStr formatter(mask, dataCount);
        Probe out;
        formatter.onFormatted.link<&Probe::doRecord>(out);
        formatter.doFormat(incoming);
        // This check does not end the function, so the reads below use at(), which throws when no
        // event came instead of reading past the end of the vector.
        EXPECT_EQ(out.seen.size(), 1u);
        // A string is expected even when the mask is a lone placeholder and the incoming value is
        // a number or empty.
        EXPECT_EQ(out.seen.at(0).kind(), TData::Kind::Str);
        return out.seen.at(0).toText();
    }
};

// The data count is the highest placeholder number that is replaced: with 3, %3 is filled and %4
// stays as text.
struct MaskCase {
    const char* mask;
    int dataCount;
    TData incoming;
    const char* expected;
};

TEST_F(FormatStr, PlaceholderRulesWithUnlinkedInputs)
{
    const MaskCase cases[] = {
        {"\"%1\"", 2, TData("C:\\a.djvu"), "\"C:\\a.djvu\""},
        {"%%", 3, TData("x"), "%"},
        {"%%1", 3, TData("x"), "%1"},  // the kept '%' does not start a placeholder
        {"%%%1", 3, TData("x"), "%x"},
        {"100%%", 3, TData("x"), "100%"},
        {"%0", 3, TData("x"), "%0"},
        {"%4", 3, TData("x"), "%4"},
        {"%a", 3, TData("x"), "%a"},
        {"%", 3, TData("x"), "%"},
        {"ab%", 3, TData("x"), "ab%"},  // a last '%' stays
        {"%1%", 3, TData("x"), "x%"},
        {"%3", 3, TData("x"), "x"},
        {"%01", 3, TData("x"), "x"},         // leading zeros: still placeholder 1
        {"%65537", 3, TData("x"), "x"},      // numbers are 16-bit: 65537 is 1
        {"%10", 3, TData("x"), "%10"},       // all digits belong to the number
        {"%1%1", 3, TData("x"), "x"},        // the incoming value is used once
        {"[%2|%1]", 3, TData("x"), "[x|]"},  // by whichever placeholder comes first
        {"%1%2", 3, TData("%2"), "%2"},      // inserted text is never rescanned
        {"%1.", 3, TData("50%1"), "50%1."},
        {"v%1", 3, TData(21), "v21"},
        {"v%1", 3, TData(2.5), "v2.5"},
        {"v%1", 3, TData(), "v"},
        {"%%1 %2", 0, TData("x"), "%%1 %2"},  // no inputs: the mask is not scanned
        {"%1", -1, TData("x"), "%1"},
        {"", 3, TData("x"), ""},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(format(c.mask, c.dataCount, c.incoming), c.expected)
            << "mask \"" << c.mask << "\", data count " << c.dataCount;
}

TEST_F(FormatStr, LinkedInputIsReadAtEachOccurrenceAndLeavesIncomingForOthers)
{
    // The probe's Count gives the next number at each read, so the output shows how often and in
    // what order input 1 was read.
    THIFormatStr formatter("%1,%1,%2,%1", 2);
    Probe ticker;
    Probe out;
    formatter.input(1).link<&Probe::Count>(ticker);
    formatter.onFormatted.link<&Probe::doRecord>(out);

    // The first two %1 read 1 and 2, the unlinked %2 takes the incoming text, and the last %1
    // reads 3. The second call goes on from 4, so nothing read earlier is reused.
    formatter.doFormat(TData("in"));
    formatter.doFormat(TData("again"));

    ASSERT_EQ(out.seen.size(), 2u);
    EXPECT_EQ(out.seen[0].toText(), "1,2,in,3");
    EXPECT_EQ(out.seen[1].toText(), "4,5,again,6");
}

TEST_F(FormatStr, CommandLineFromLinkedFolderVersionAndList)
{
    THIFormatStr commandMask("\"%1kestrune.exe\" --version=%2 %3", 3);
    // The list holds a %1 of its own, which must come through untouched, and begins with a space,
    // which together with the one in the mask gives the two spaces expected below.
    Probe folder(TData("C:\\Tools\\")), version(TData(21)), list(TData(" \"C:\\D\\50%1.djvu\""));
    Probe out;
    commandMask.input(1).link<&Probe::Value>(folder);
    commandMask.input(2).link<&Probe::Value>(version);
    commandMask.input(3).link<&Probe::Value>(list);
    commandMask.onFormatted.link<&Probe::doRecord>(out);

    commandMask.doFormat(TData());

    ASSERT_EQ(out.seen.size(), 1u);
    EXPECT_EQ(out.seen[0].toText(),
              "\"C:\\Tools\\kestrune.exe\" --version=21  \"C:\\D\\50%1.djvu\"");
}

}  // namespace
