#include "runtime/zor_stop.h"
#include "runtime/zor_interfaces.h"

#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/zor_application_hooks.h"
#include "runtime/zor_rgb_list.h"
#include "runtime/zor_script_interface.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace {
// The installed interfaces in the order they were installed, each name
// once, and where each name stands: a start-up installs a few hundred, and
// each install asks whether its name is there.
struct Registry {
    struct Name_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Zor_installed_interface> entries;
    std::unordered_map<std::string, std::size_t, Name_hash, std::equal_to<>> positions;
};

Registry& registry()
{
    static auto* entries = new Registry;
    return *entries;
}

std::vector<Zor_interface_declaration>& declared()
{
    static auto* entries = new std::vector<Zor_interface_declaration>;
    return *entries;
}

constexpr Zor_interface_declaration runtime_declarations[] = {
    zor_declaration<Zor_application_interface>(), zor_declaration<Zor_script_interface>(),
    zor_declaration<Fau_crash_interface>(),       zor_declaration<Fau_display_interface>(),
    zor_declaration<Zor_rgb_display_interface>(), zor_declaration<Zor_stop_interface>(),
};
} // namespace

std::span<const Zor_interface_declaration> runtime_interfaces() { return runtime_declarations; }

void zor_declare_interfaces(std::span<const Zor_interface_declaration> declarations)
{
    auto& entries = declared();
    for (const Zor_interface_declaration& d : declarations) {
        const bool known = std::any_of(entries.begin(), entries.end(), [&d](const Zor_interface_declaration& e) {
            return std::strcmp(e.name, d.name) == 0;
        });
        if (!known)
            entries.push_back(d);
    }
}

std::vector<Zor_interface_declaration> zor_declared_interfaces() { return declared(); }

std::vector<std::string> zor_missing_interfaces()
{
    const std::vector<Zor_installed_interface>& installed = registry().entries;
    std::vector<std::string> missing;
    for (const Zor_interface_declaration& d : declared()) {
        if (d.need != Zor_interface_need::display)
            continue;
        const bool found = std::any_of(installed.begin(), installed.end(),
                                       [&d](const Zor_installed_interface& i) { return i.name == d.name; });
        if (!found)
            missing.emplace_back(d.name);
    }
    return missing;
}

int zor_report_missing_interfaces()
{
    const std::vector<std::string> missing = zor_missing_interfaces();
    for (const std::string& name : missing)
        mes_printf("WARNING: the interface  %s  is not installed\n", name.c_str());
    if (!missing.empty())
        mes_flush();
    return static_cast<int>(missing.size());
}

void zor_register_interface(const char* name, const char* owner)
{
    if (name == nullptr)
        return;
    Registry& r = registry();
    const auto found = r.positions.find(std::string_view(name));
    if (owner == nullptr) {
        if (found == r.positions.end())
            return;
        const std::size_t at = found->second;
        r.entries.erase(r.entries.begin() + static_cast<std::ptrdiff_t>(at));
        r.positions.erase(found);
        for (auto& [entry, position] : r.positions)
            if (position > at)
                --position;
        return;
    }
    if (found != r.positions.end()) {
        r.entries[found->second].owner = owner;
        return;
    }
    r.positions.emplace(name, r.entries.size());
    r.entries.push_back({name, owner});
}

std::vector<Zor_installed_interface> zor_installed_interfaces() { return registry().entries; }
