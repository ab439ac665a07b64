/*
 * Keeps one process-wide list of callbacks under integer ids and lets each one append its lines to
 * the caller's vector, in the order they were added.
 */
#include "platform/render/DebugDraw.h"

#include <algorithm>
#include <utility>

namespace ph {
namespace {
struct Registry {
    std::vector<std::pair<int, DebugDraw::Provider>> providers;
    int next = 1;
};
Registry& Get() {
    static Registry r;
    return r;
}
}  // namespace

int DebugDraw::AddProvider(Provider provider) {
    Registry& r = Get();
    r.providers.emplace_back(r.next, std::move(provider));
    // Ids are not reused after a removal, so an old id cannot remove a later provider.
    return r.next++;
}

void DebugDraw::RemoveProvider(int id) {
    auto& list = Get().providers;
    list.erase(std::remove_if(list.begin(), list.end(), [id](auto& p) { return p.first == id; }),
               list.end());
}

void DebugDraw::Collect(std::vector<DebugLine>& out) {
    // A copy, so that a provider may remove itself while it is asked.
    auto providers = Get().providers;
    for (auto& [id, provider] : providers) {
        // Calling an empty std::function would throw.
        if (provider) provider(out);
    }
}

int DebugDraw::providerCount() {
    return static_cast<int>(Get().providers.size());
}

}  // namespace ph
