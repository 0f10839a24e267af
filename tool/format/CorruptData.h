#pragma once
// Thrown by the decoders when their input cannot be a valid stream; the
// caller turns it into a "damaged document" report.

#include <stdexcept>

class CorruptData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
