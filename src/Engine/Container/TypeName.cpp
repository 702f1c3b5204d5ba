/*
 * Turns a runtime type index into a readable class name through the C++ ABI demangler, and can
 * trim that name to its last component.
 */
#include "Engine/Container/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string TypeName(std::type_index type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(std::type_index type) {
    const std::string full = TypeName(type);
    // Cut after the last "::" that is not inside template arguments or "(anonymous namespace)".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const char c = full[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // For "Game::Pool<Game::Coin>" start becomes 6; the "::" inside the angle brackets
            // sits at depth 1 and is passed over.
            start = i + 2;
            ++i;
        }
    }
    return full.substr(start);
}

}  // namespace Engine
