/*
 * Turns a number into a choice of output: with 3 channels, 0 to 2 fire, -1 and 3 do nothing.
 */
#include "elements/THIIndexToChanel.h"

THIIndexToChanel::THIIndexToChanel(int channels) : channels_(channels > 0 ? channels : 0) {}

void THIIndexToChanel::doRoute(const TData& value)
{
    const int channel = value.toInt();
    if (channel >= 0 && static_cast<size_t>(channel) < channels_.size())
        channels_[channel].fire();
}

Event& THIIndexToChanel::onChannel(int i) { return channels_.at(i); }
