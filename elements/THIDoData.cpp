/*
 * The constant is set at construction, so each trigger sends the same value.
 */
#include "elements/THIDoData.h"

#include <utility>

THIDoData::THIDoData(TData data) : data_(std::move(data)) {}

void THIDoData::doData(const TData&) { onData.fire(data_); }
