#include "game/foundation/SceneSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last name of a qualified one, but not inside template arguments.
    const std::size_t open = name.find('<');
    const std::size_t scope = name.rfind("::", open);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}
