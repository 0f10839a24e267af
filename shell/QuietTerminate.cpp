// The program ends the same way on an uncaught exception, with or without the
// message the standard library's default handler prints to a console that a
// windowed program does not have. That handler also brings the symbol
// demangler along (about 45 KB of a 300 KB budget), so the program supplies
// its own, which the linker then prefers.

#include <cstdlib>

namespace __gnu_cxx {

void __verbose_terminate_handler()
{
    std::abort();
}

}  // namespace __gnu_cxx
