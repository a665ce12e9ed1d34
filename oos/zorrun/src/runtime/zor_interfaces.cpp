#include "runtime/zor_interfaces.h"

#include <algorithm>

namespace {
std::vector<Zor_installed_interface>& registry()
{
    static auto* entries = new std::vector<Zor_installed_interface>;
    return *entries;
}
} // namespace

void zor_register_interface(const char* name, const char* owner)
{
    if (name == nullptr)
        return;
    auto& entries = registry();
    auto found = std::find_if(entries.begin(), entries.end(),
                              [name](const Zor_installed_interface& e) { return e.name == name; });
    if (owner == nullptr) {
        if (found != entries.end())
            entries.erase(found);
        return;
    }
    if (found != entries.end())
        found->owner = owner;
    else
        entries.push_back({name, owner});
}

std::vector<Zor_installed_interface> zor_installed_interfaces() { return registry(); }
