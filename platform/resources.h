// The library's own resources (pictures, icons, data tables), found by number.
// Linux builds carry them as byte arrays compiled into the library; each generated
// resource file registers its table when the library loads.
#pragma once

#include <cstddef>

namespace orv::platform {

enum class ResourceType { Bitmap = 2, Icon = 3, Dialog = 5, RawData = 10 };

struct ResourceBytes {
    const unsigned char* data;  // null when the library has no such resource
    std::size_t size;
};

struct EmbeddedResource {
    ResourceType type;
    int id;
    const unsigned char* data;
    std::size_t size;
};

// [any thread] The bytes of resource `id` of the given type, or {nullptr, 0}.
ResourceBytes findResource(int id, ResourceType type);

// Called by generated resource files while the library loads.
void registerEmbeddedResources(const EmbeddedResource* table, std::size_t count);

}  // namespace orv::platform
