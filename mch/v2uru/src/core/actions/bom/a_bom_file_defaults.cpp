// The defaults the parts lists' file parameters take when the dialog asks
// for them: the shipped line definition of "#/symbols" for a list drawn
// into the drawing, the program "bom" of "#/kex.kex" and an output file
// named after the active model's owner for a list written as a file.

#include "v2uru_core/v2uru_classes_actions_output.h"

#include "basic_records/v_filename.h"

#include "dbm/dbm_defs.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

namespace {

// Directory, name and extension (and the name pattern when given) of the
// parameter's file name, in the dialog only.
void preset(Zor_par* par, const Dbm_reason* reason, const char* directory, const char* name, const char* extension,
            const char* pattern)
{
    if (reason != &dbm_pre_or_post_for_dialog)
        return;
    Zor_key key;
    auto* file = dynamic_cast<Basic_filename*>(par->access_value(key));
    if (file != nullptr) {
        file->directory = directory;
        if (name != nullptr)
            file->basename = name;
        file->extension = extension;
        if (pattern != nullptr)
            file->file_filter = pattern;
    }
    par->update_value(key);
}

}  // namespace

void V2uru_part_to_list_desc::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    preset(this, reason, "#/symbols", "bomline", "uda", "*line");
}

void V2uru_part_to_file_desc::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    preset(this, reason, "#/kex.kex", "bom", "kex", nullptr);
}

void V2uru_part_to_file_name::PRE_ACTION(Zor_action*, const Dbm_reason* reason)
{
    Zor_basket_rec* active = dbm_get_active_basket();
    const Zor_object* owner = active != nullptr ? active->get_owner() : nullptr;
    const char* name = owner != nullptr && owner->get_flag(flag_name) ? owner->get_name() : nullptr;
    preset(this, reason, ".", name, "bom", nullptr);
}
