// The hooks of the dimension's property parameters: the control settings
// asked for show the settings of the kind the creating command makes, and
// a skipped font, italic angle or width factor takes the model's default.

#include "v2uru_core/o_measure.h"
#include "v2uru_core/s_globals.h"

#include "d23bs_values/v_font_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "grs/grs_font.h"
#include "v2uru_core/v2uru_classes_objects.h"

void V2uru_measure_control::PRE_ACTION(Zor_object* object, const Dbm_reason* reason)
{
    Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    if (creator == nullptr)
        return;
    Zor_key key;
    auto* control = dynamic_cast<V2uru_control_rec*>(access_value(key));
    measure_kind kind = measure_kind::nokind;
    if (control != nullptr && reason == &dbm_pre_or_post_for_dialog &&
        v2uru_measure_kind_of_action(creator->get_node(), &kind))
        control->kind = kind;
    update_value(key);
}

zor_boolean V2uru_measure_font::SKIP(Zor_object*)
{
    if (const auto* font = dynamic_cast<const D23bs_font_rec*>(get_value()))
        grs_font_rec_set_default(font->data.content());
    return true;
}

zor_boolean V2uru_measure_italic::SKIP(Zor_object*)
{
    if (Zor_object* angle = v2uru_italic_angle_global())
        set_object(angle);
    return true;
}

zor_boolean V2uru_measure_mode::SKIP(Zor_object*)
{
    if (Zor_object* proportion = v2uru_text_prop_global())
        set_object(proportion);
    return true;
}
