// The error class of the program's own failures. The application object reports an escaping
// one with its message in a message box.
#pragma once

#include <stdexcept>

namespace tavrino {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace tavrino
