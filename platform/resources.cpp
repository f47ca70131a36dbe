/*
 * Registered tables are searched in registration order, and the first entry that matches both
 * number and type wins, so a duplicate in a later table is never returned.
 */
#include "platform/resources.h"

namespace orv::platform {

namespace {
// Zero-initialised before any constructor runs, so registration order does not matter.
constexpr std::size_t kMaxTables = 16;
struct Table {
    const EmbeddedResource* entries;
    std::size_t count;
};
Table gTables[kMaxTables];
std::size_t gTableCount;
}  // namespace

void registerEmbeddedResources(const EmbeddedResource* table, std::size_t count) {
    // A null table is ignored, and so is every registration once sixteen tables are held.
    if (table && gTableCount < kMaxTables) gTables[gTableCount++] = {table, count};
}

ResourceBytes findResource(int id, ResourceType type) {
    for (std::size_t t = 0; t < gTableCount; ++t)
        for (std::size_t i = 0; i < gTables[t].count; ++i) {
            const EmbeddedResource& r = gTables[t].entries[i];
            if (r.id == id && r.type == type) return {r.data, r.size};
        }
    return {nullptr, 0};
}

}  // namespace orv::platform
