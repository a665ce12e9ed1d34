#include "v3_rsc/v3_file_names.h"

#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_ldir.h"
#include "v3_base/v3_startup_flags.h"
#include "v3_base/v3_versions.h"
#include "v3_model/v3_scripts.h"

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

int refusal_text(char letter)
{
    switch (letter) {
    case 'd': return 36;
    case 'l': return 30;
    case 'n': return 38;
    case 'o': return 32;
    case 'p': return 34;
    case 'r': return 28;
    case 'w': return 26;
    default: return 40;
    }
}

} // namespace

bool rsc_basic_check_file(const std::string& path, int* mode)
{
    static const char letters[] = {'w', 'a', 'r', 'o'};
    while (*mode >= v3_mode_write && *mode <= v3_mode_overwrite) {
        const char letter = ldir_check_access(path.c_str(), letters[*mode]);
        if (letter == 'y')
            return true;
        if (letter == 'e') {
            // Only an explicit yes overwrites an existing file; no answer
            // (batch) keeps it.
            if (v3_dialog_confirm_with_text(path, v3_error_text(24)) != 1)
                return false;
            *mode = v3_mode_overwrite;
            continue;
        }
        // A file that cannot be used is refused whatever the answer.
        v3_dialog_confirm_with_text(path, v3_error_text(refusal_text(letter)));
        return false;
    }
    return false;
}

bool rsc_basic_file_form_available()
{
    const V3_startup_flags& flags = v3_flags();
    return !flags.batch && !flags.no_dialog_loop && !v3_kex_running();
}
