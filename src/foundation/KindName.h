#pragma once
// The plain class name of a type ("GameController" for game::GameController), for naming
// the scene objects that singletons create and for log lines.
#include <string>
#include <typeinfo>

namespace game {

std::string KindName(const std::type_info& type);

template <class T>
std::string KindName() {
    return KindName(typeid(T));
}

}  // namespace game
