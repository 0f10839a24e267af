#pragma once
// Fans one event out to several outputs, in order, each finishing before the
// next starts.

#include <vector>

#include "core/Element.h"
#include "core/Link.h"

class THIHub : public Element {
public:
    explicit THIHub(int outputs);

    void doEvent(const TData& value);

    // Output i, counted from 1 as onEvent1, onEvent2, ...
    Event& onEvent(int i);

private:
    std::vector<Event> outputs_;
};
