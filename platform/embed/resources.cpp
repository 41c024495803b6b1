// Lookup in the generated table of built-in resources.
#include "platform/embed/resources.h"

#include "platform/embed/resources_table.h"

namespace rt {

std::span<const unsigned char> FindResource(std::string_view type, std::string_view name) {
    for (const ResourceEntry* r = kResources; r->type; ++r)
        if (type == r->type && name == r->name) return {r->data, r->size};
    return {};
}

std::vector<std::string> ResourceNames(std::string_view type) {
    std::vector<std::string> names;
    for (const ResourceEntry* r = kResources; r->type; ++r)
        if (type == r->type) names.emplace_back(r->name);
    return names;
}

}  // namespace rt
