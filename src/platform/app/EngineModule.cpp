/*
 * Keeps one process-wide list of subsystem factories, sorted again at each registration so that
 * readers find it in ascending order.
 */
#include "platform/app/EngineModule.h"

#include <algorithm>

namespace ph {
namespace {
std::vector<EngineModule::Registration>& List() {
    // A function-local static is built on first use, so Register also works during static
    // initialisation.
    static std::vector<EngineModule::Registration> list;
    return list;
}
}  // namespace

bool EngineModule::Register(std::string name, int order, Factory factory) {
    auto& list = List();
    list.push_back({std::move(name), order, std::move(factory)});
    std::stable_sort(list.begin(), list.end(), [](const Registration& a, const Registration& b) {
        return a.order < b.order;
    });
    return true;
}

const std::vector<EngineModule::Registration>& EngineModule::Registrations() {
    return List();
}

}  // namespace ph
