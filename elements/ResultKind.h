#pragma once
// How a calculating element hands on its real result: as it is, or as an
// integer rounded to the nearest, ties to even. The numbers are the ones the
// schemas are written with.

#include "core/TData.h"

enum class ResultKind { Integer = 0, Real = 1 };

inline TData asResult(double value, ResultKind kind)
{
    return kind == ResultKind::Real ? TData(value) : TData(roundToInt(value));
}
