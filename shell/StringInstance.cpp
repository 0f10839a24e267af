// The standard library declares std::string as made once, inside the library,
// so every use of it would link the library's own string object. That object
// is built with exceptions: it brings the unwinder, the exception classes and
// the POSIX thread library along (see QuietTerminate.cpp), nearly a third of
// kesru.exe. Making the string type here, in the front end's own code built
// without exceptions, gives the linker these members instead; link-time
// optimisation then keeps only the ones the front end calls.

#include <string>

template class std::basic_string<char>;
