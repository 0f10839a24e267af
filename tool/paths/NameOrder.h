#pragma once
// The order in which the tool takes names: case-blind first, so that
// "b.djvu" sorts between "A.djvu" and "C.djvu", then byte order, which keeps
// the order total.

#include <string>

bool nameOrder(const std::string& a, const std::string& b);
