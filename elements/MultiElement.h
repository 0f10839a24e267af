#pragma once
// The container kinds: a host builds a child schema and reaches it through
// its point table. The "Ex" host also forwards the child's event points,
// which the shared host does for every count it is given; the point tables
// differ only in the counts they are given.

#include "core/Container.h"

using THIMultiElement = ContainerHost;
using THIMultiElementEx = ContainerHost;
using THIEditMulti = PointTable;
using THIEditMultiEx = PointTable;
