/*
 * Turns a run-time type into its readable class name without the enclosing namespaces, using the
 * demangler of the C++ ABI that GCC and Clang share.
 */
#include "foundation/KindName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string KindName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop the namespaces, but not inside template arguments.
    size_t cut = 0;
    int angle = 0;
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        char c = name[i];
        if (c == '<') ++angle;
        if (c == '>') --angle;
        // The last "::" outside angle brackets wins: a::Box<b::Item> gives Box<b::Item>, because
        // the inner one is met with angle at 1.
        if (angle == 0 && c == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace game
