// The sounds and pictures built into the executable, looked up by type and name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ResourceEntry {
    const char* type;  // "WAVE" or "PNG"
    const char* name;  // "30", "icone05"
    const unsigned char* data;
    std::size_t size;
};

// Empty when there is no such resource.
std::span<const unsigned char> FindResource(std::string_view type, std::string_view name);
std::vector<std::string> ResourceNames(std::string_view type);

}  // namespace rt
