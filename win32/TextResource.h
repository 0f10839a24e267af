#pragma once
// Texts stored in the executable as resources of the custom type 100 (the
// menu entries, the Options schema's point names).

#include <string>

// The resource's bytes up to its terminating NUL (or its end); empty when
// there is no such resource. Names match without regard to case.
std::string loadTextResource(const char* name);
