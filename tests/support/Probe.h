#pragma once
// The test element that stands at the far end of a link in place of a real
// one. As the target of events it keeps every value they hand it; as the
// source of data inputs it gives a value and counts the reads.

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/Element.h"
#include "core/Link.h"

// Failure messages show a value with its kind.
inline void PrintTo(const TData& value, std::ostream* out)
{
    static const char* const kinds[] = {"empty", "int", "real", "str", "bitmap"};
    *out << kinds[static_cast<int>(value.kind())] << " \"" << value.toText() << '"';
}

struct Probe : Element {
    Probe() = default;
    explicit Probe(TData given) : value(std::move(given)) {}
    // Probes that share a log also write each value there after their name,
    // so that a test sees the order across them.
    Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(&log) {}

    // Every value handed to doRecord, in order.
    std::vector<TData> seen;
    // Fired with each value once it is kept, so a probe can stand inside a
    // chain as well as at its end.
    Event onRecord;
    void doRecord(const TData& incoming)
    {
        seen.push_back(incoming);
        if (log_)
            log_->push_back(name_ + incoming.toText());
        onRecord.fire(incoming);
    }

    // What Value gives, and how many reads Value and Count have had.
    TData value;
    int32_t reads = 0;
    TData Value()
    {
        ++reads;
        return value;
    }
    // 1, 2, 3, ...: a value that differs at every read.
    TData Count() { return TData(++reads); }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};
