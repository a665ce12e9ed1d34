#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_dialog", __DATE__, __TIME__);
} // namespace

namespace {
constexpr Zor_interface_declaration declarations[] = {zor_declaration<V3_dialog>()};
} // namespace

std::span<const Zor_interface_declaration> v3_base_interfaces() { return declarations; }

int V3_dialog::confirm(const std::string& text)
{
    mes_printf("%s\n", text.c_str());
    return -1;
}

int V3_dialog::message(const std::string& text) { return confirm(text); }
int V3_dialog::ask_choice(const std::string& text) { return confirm(text); }

bool V3_dialog::access_allowed(const std::string& path, char mode) { return ldir_check_access(path.c_str(), mode) == 'y'; }

V3_dialog& v3_dialog() { return zor_interface_slot<V3_dialog>().get(); }

V3_dialog* v3_install_dialog(V3_dialog* dialog, const char* owner)
{
    return zor_interface_slot<V3_dialog>().install(dialog, owner);
}

std::string v3_confirm_text(const std::string& first, const std::string& second)
{
    std::string text = "%% ";
    for (std::size_t at = 0; at < first.size(); at += 80) {
        if (at > 0)
            text += " % ";
        text += first.substr(at, 80);
    }
    text += " : %";
    text += second;
    if (text.size() > 1024)
        text.resize(1024);
    return text;
}

int v3_dialog_confirm_with_text(const std::string& first, const std::string& second)
{
    return v3_dialog().confirm(v3_confirm_text(first, second));
}

int v3_show_error_text(int number) { return v3_dialog().confirm(v3_error_text(number)); }
