// The front end is built without exceptions, yet the standard library still
// reports a broken precondition (a string grown past its maximum size, a
// position out of range, an empty std::function called) or exhausted memory
// by calling std::__throw_* or operator new, whose library versions throw.
// Linking those would bring the whole exception runtime along: the unwinder,
// the exception classes with a string type of their own, and the POSIX thread
// library beneath them, nearly a third of kesru.exe. Nothing in the front end
// could catch such an exception: it would end the program through
// std::terminate. So the program supplies these functions itself and ends at
// once in the same way, and the linker takes them instead of the library's.
// These are the ones the front end needs; should it ever use a library
// function that throws in another way (std::stoi, say), that brings the
// whole runtime back, and kesru.exe's size in bench/footprint shows it.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace std {

void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_function_call() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }

}  // namespace std

// The replaceable allocation function: the same as the library's, except that
// running out of memory ends the program instead of throwing std::bad_alloc.
void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size != 0 ? size : 1))
        return memory;
    std::abort();
}
