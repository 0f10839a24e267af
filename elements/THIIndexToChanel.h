#pragma once
// Routes an event by number: the incoming integer picks the output to fire.

#include <vector>

#include "core/Element.h"
#include "core/Link.h"

class THIIndexToChanel : public Element {
public:
    explicit THIIndexToChanel(int channels);

    // Fires output number value (read as an integer) with the empty value;
    // a number with no output fires nothing.
    void doRoute(const TData& value);

    // Output i, counted from 0 as onChannel0, onChannel1, ...
    Event& onChannel(int i);

private:
    std::vector<Event> channels_;
};
