#include "elements/THIHub.h"

THIHub::THIHub(int outputs) : outputs_(outputs > 0 ? outputs : 0) {}

void THIHub::doEvent(const TData& value)
{
    // The incoming value may be a reference into an element that an earlier
    // output changes; every output gets the value as it arrived.
    const TData arrived = value;
    for (const Event& output : outputs_)
        output.fire(TData(arrived));
}

Event& THIHub::onEvent(int i) { return outputs_.at(i - 1); }
