/*
 * Keeps one process-wide, mutex-guarded index from resource name to table entry. Tables enter
 * through add and leave through remove, and the lookups go through find. The index stores pointers
 * into the callers' tables, so a table must stay in place and unchanged until it is removed.
 */
#include "Resources.h"

#include <link.h>

#include <cstdint>
#include <map>
#include <mutex>

namespace runtime {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const Resources::Entry*, std::less<>> byName;
};

Registry& registry() {
    static Registry* r = new Registry();  // outlives every table's removal at exit
    return *r;
}

// The lock covers only the lookup. The returned entry is used after it is released, so it is valid
// only while its table stays registered.
const Resources::Entry* find(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}
}  // namespace

Ref<Bytes> Resources::get(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return Ref<Bytes>();
    return make<Bytes>(std::vector<uint8_t>(e->data, e->data + e->size));
}

std::span<const uint8_t> Resources::data(std::string_view name, bool* found) {
    const Entry* e = find(name);
    if (found) *found = e != nullptr;
    return e ? std::span<const uint8_t>(e->data, e->size) : std::span<const uint8_t>();
}

bool Resources::exists(std::string_view name) { return find(name) != nullptr; }

bool Resources::lasting(std::string_view name) {
    const Entry* e = find(name);
    if (!e) return false;
    struct Probe {
        uintptr_t at;
        bool inside = false;
    } probe{reinterpret_cast<uintptr_t>(e->data)};
    // The first object the loader reports is the program itself.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* p = static_cast<Probe*>(data);
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                uintptr_t start = info->dlpi_addr + segment.p_vaddr;
                // The range is half-open: a segment at 0x1000 of size 0x200 holds 0x11FF but not
                // 0x1200.
                if (segment.p_type == PT_LOAD && p->at >= start && p->at < start + segment.p_memsz) p->inside = true;
            }
            // A non-zero result ends the iteration, so libraries are not examined.
            return 1;
        },
        &probe);
    return probe.inside;
}

std::vector<std::string> Resources::names() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> out;
    out.reserve(r.byName.size());
    for (const auto& [name, entry] : r.byName) out.push_back(name);
    return out;
}

void Resources::add(const Entry* entries, std::size_t count) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (std::size_t i = 0; i < count; ++i) r.byName.emplace(entries[i].name, &entries[i]);
}

void Resources::remove(const Entry* entries, std::size_t count) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (std::size_t i = 0; i < count; ++i) {
        auto it = r.byName.find(std::string_view(entries[i].name));
        // Comparing the pointer keeps a table whose duplicate name was ignored by add from
        // removing the entry of the table that registered first.
        if (it != r.byName.end() && it->second == &entries[i]) r.byName.erase(it);
    }
}

}  // namespace runtime
