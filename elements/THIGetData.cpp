/*
 * Keeps no copy, so the outputs differ if Source changes between reads.
 */
#include "elements/THIGetData.h"

TData THIGetData::Out1() { return Source.read(); }

TData THIGetData::Out2() { return Source.read(); }
