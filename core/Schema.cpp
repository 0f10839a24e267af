/*
 * Resets elements one by one, since std::vector promises no destruction order.
 */
#include "core/Schema.h"

Schema::~Schema()
{
    if (elements_.empty())
        return;
    for (size_t i = 1; i < elements_.size(); ++i)
        elements_[i].reset();
    elements_.front().reset();
}
