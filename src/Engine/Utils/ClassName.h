#pragma once
#include <string>
#include <typeinfo>

namespace engine {

/// The qualified C++ name of a dynamic type ("ns::Class"), for labels and logs.
std::string qualifiedClassName(const std::type_info& type);

}  // namespace engine
