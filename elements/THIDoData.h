#pragma once
// Sends a constant whenever it is triggered; the trigger's value is dropped.

#include "core/Element.h"
#include "core/Link.h"

class THIDoData : public Element {
public:
    explicit THIDoData(TData data);

    void doData(const TData& ignored);
    Event onData;

private:
    const TData data_;
};
