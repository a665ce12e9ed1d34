#include "v3_model/v3_scripts.h"

#include "v3_tables/v3_runtime_pools.h"
#include "v3_tables/v3_tables.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_names.h"

#include <cctype>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_scripts", __DATE__, __TIME__);
} // namespace

namespace {
constexpr Zor_interface_declaration declarations[] = {zor_declaration<V3_script_runner>()};
} // namespace

std::span<const Zor_interface_declaration> v3_model_interfaces() { return declarations; }

int v3_model_read_depth = 0;
bool v3_kex_running_flag = false;

V3_script_runner& v3_script_runner() { return zor_interface_slot<V3_script_runner>().get(); }

V3_script_runner* v3_install_script_runner(V3_script_runner* runner, const char* owner)
{
    return zor_interface_slot<V3_script_runner>().install(runner, owner);
}

bool v3_scripts_allowed() { return v3_model_read_depth == 0 && !v3_conversion_switch; }

int v3_run_kex_file_searched(const char* file, int argc, const char* const* argv)
{
    if (!file || !v3_scripts_allowed())
        return -3;
    std::string name = file;
    if (std::isalpha(static_cast<unsigned char>(name[0])) && !v3_check_path_access(name.c_str(), 2)) {
        const std::string user = v3_resolve_filename("~/user_data/" + name);
        const std::string shipped = v3_resolve_filename("#/v3x/kex/" + name);
        if (v3_check_path_access(user.c_str(), 2))
            name = user;
        else if (v3_check_path_access(shipped.c_str(), 2))
            name = shipped;
    }
    return v3_script_runner().run_file(name, argc, argv);
}

void v3_run_user_element_script(v3_element* element, const char* model_name)
{
    if (!element || v3_is_deleted(element) || !model_name || !v3_scripts_allowed())
        return;
    std::string name = model_name;
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".top") == 0)
        name.resize(name.size() - 4);
    name += ".kex";
    if (v3_is_logical_path(name.c_str()))
        name = v3_resolve_filename(name);
    if (!v3_dialog().access_allowed(name, 'r'))
        return;
    v3_name_record* own = element->name;
    element->name = v3_new_name("this_user");
    v3_script_runner().run_file(name, 0, nullptr);
    void* record = element->name;
    pool_free_record(v3_pools().name, &record);
    element->name = own;
}
