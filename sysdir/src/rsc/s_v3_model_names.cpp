/*
 * Checks model names that belong to a dialog, reporting problems through the dialog itself. One
 * function limits the length of the base name and of the whole path, the other completes the
 * extension, resolves a logical path and tests access. Both give 255 for accepted and 0 for
 * refused, and both may change the caller's string.
 */
#include "v3_rsc/v3_file_names.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

#include <string>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

bool ends_with(const std::string& text, const char* end)
{
    const std::string e(end);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

} // namespace

V3_name_limits& v3_name_limits()
{
    static V3_name_limits limits;
    return limits;
}

unsigned char dialog_check_model_name(std::string* name)
{
    std::size_t slash = name->rfind('/');
    if (slash == std::string::npos)
        slash = name->rfind('\\');
    const std::size_t base_at = slash == std::string::npos ? 0 : slash + 1;
    // Four characters are held back for the extension: a limit of 32 leaves 28. The lower bound of
    // 0 keeps a tiny limit from turning into a huge unsigned size below.
    const int allowed = std::max(v3_name_limits().model_name_length - 4, 0);
    const std::string base = name->substr(base_at);
    if (base.size() > static_cast<std::size_t>(allowed)) {
        const std::string detail =
            std::string(v3_error_text(23)) + " " + std::to_string(allowed) + " " + v3_error_text(24);
        v3_dialog_confirm_with_text(base, detail);
        // The caller gets the shortened name, directory part intact, but still the answer 0.
        name->erase(base_at + static_cast<std::size_t>(allowed));
        return 0;
    }
    std::size_t extra = 0;
    if (v3_is_logical_path(name->c_str())) {
        // The first character is resolved alone and is replaced by its expansion, so an expansion
        // of 20 characters lengthens the path by 19.
        const std::string expansion = v3_resolve_filename(name->substr(0, 1));
        extra = expansion.empty() ? 0 : expansion.size() - 1;
    }
    if (name->size() + extra + 4 >= 256) {
        v3_dialog().ask_choice(v3_error_text(87));
        return 0;
    }
    return 255;
}

unsigned char dialog_check_model_file(std::string* name, int* mode, bool new_allowed, bool check_log)
{
    if (name->empty())
        return 0;
    if (name->size() < 4 || (!ends_with(*name, ".top") && !ends_with(*name, ".TOP")))
        *name += ".top";
    if (v3_is_logical_path(name->c_str()))
        *name = v3_resolve_filename(*name);
    bool usable;
    // When a new name is allowed and the answer is 'n', mode keeps the caller's value.
    if (new_allowed && ldir_check_access(name->c_str(), 'r') == 'n')
        usable = true;
    else
        usable = rsc_basic_check_file(*name, mode);
    if (check_log && usable) {
        // Swapping the last four characters turns plate.top into plate.log. The check works on a
        // copy of mode, and its result does not affect the answer.
        std::string log = name->substr(0, name->size() - 4) + ".log";
        int log_mode = *mode;
        rsc_basic_check_file(log, &log_mode);
    }
    return usable ? 255 : 0;
}
