#include "v3_partner/v3_partner.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"
#include "v3_model/v3_scripts.h"

namespace {
const V3_source_version version("s_v3_partner_script", __DATE__, __TIME__);
} // namespace

int partner_run_script(const std::string& argument)
{
    if (argument.empty())
        return -1;
    const std::string script = v3_resolve_filename(std::string("#/v3/tarsel_mokra/mokra.kex"));
    const char* argv[] = {script.c_str(), argument.c_str()};
    return v3_script_runner().run_file(script, 2, argv);
}
