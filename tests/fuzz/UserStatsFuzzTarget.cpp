/*
 * Parses the bytes as user stats, traps on an id that validId refuses, then requires writing and
 * rereading to change nothing.
 */
#include "UserStatsFuzzTarget.h"

#include <string>

#include "platform/store/OfflineStore.h"

using storeclient::OfflineStore;

namespace {
bool same(const OfflineStore::Records& a, const OfflineStore::Records& b) {
    if (a.achievements != b.achievements || a.stats != b.stats || a.boards.size() != b.boards.size()) return false;
    // Entries are paired by position; the sizes matched above, so j cannot run past its end.
    for (auto i = a.boards.begin(), j = b.boards.begin(); i != a.boards.end(); ++i, ++j)
        if (i->first != j->first || i->second.score != j->second.score || i->second.detail != j->second.detail)
            return false;
    return true;
}
}  // namespace

int fuzzUserStats(const uint8_t* data, std::size_t size) {
    const OfflineStore::Records read = OfflineStore::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::string& id : read.achievements)
        if (!OfflineStore::validId(id)) __builtin_trap();
    for (const auto& [id, value] : read.stats)
        if (!OfflineStore::validId(id)) __builtin_trap();
    for (const auto& [id, entry] : read.boards)
        if (!OfflineStore::validId(id)) __builtin_trap();
    const std::string written = OfflineStore::format(read);
    const OfflineStore::Records again = OfflineStore::parse(written);
    // The text is compared with its own second writing, not with the input, as only what parse
    // kept reaches format.
    if (!same(read, again) || OfflineStore::format(again) != written) __builtin_trap();
    return 0;
}
