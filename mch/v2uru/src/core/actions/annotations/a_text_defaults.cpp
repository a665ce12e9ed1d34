// The parameter hooks of the text commands: the height typed last in any
// text command is offered to the next one, a frame line's length starts
// at its string's width, the frame's line spacing at 1.7, a block whose
// angle is skipped shares the model's angle "text_angle", and a script may
// give a position code after the angle of text_anglepos.

#include "v2uru_core/s_annotation_inputs.h"
#include "v2uru_core/s_symbol_commands.h"
#include "actions/annotations/a_text_commands.h"

#include "v2uru_core/o_text.h"
#include "v2uru_core/v2uru_classes_actions_text.h"
#include "v2uru_schema/v2uru_nodes_objects.h"
#include "v2uru_schema/v2uru_nodes_enums.h"
#include "v2uru_schema/v2uru_nodes_actions_text.h"
#include "v2uru_values/v_text_rec.h"

#include "d23bs_core/o_angle.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_prop.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "grs/grs_font.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"

#include <cmath>
#include <cstring>

// Prepares text command parameters around one height that the whole process shares. The CHECK_PAR
// hooks write it when a dialog entry is checked, and the INIT_OBJ_PAR hooks of the same five scale
// parameters read it back, so 5 typed for a block is what the next frame starts with. The frame's
// length and spacing hooks fill their own parameter objects, which the user can still change. The
// last two hooks work further out: one looks up or makes an angle in the model, the other sets a
// property on the action's result.
double& v2uru_default_text_height()
{
    static double height = 3.5;
    return height;
}

namespace {

// Accepts the height for dialog and script checks alike, but only the dialog branch remembers it.
// For any other reason ok keeps the value it came in with.
void check_scale(Zor_object_par* par, const Dbm_reason* reason, zor_boolean& ok)
{
    if (reason == &dbm_check_for_dialog) {
        // Only a typed height is offered again, never a constructed one.
        Zor_object* length = par->get_object();
        // A length that has a creator depends on other objects, so its value is passed over and
        // the remembered height stays as it was.
        if (const auto* r = v2uru_record_of<D23bs_len_rec>(length); r != nullptr && length->is_without_creator())
            v2uru_default_text_height() = r->get_value();
        ok = true;
    } else if (reason == &dbm_check_for_kex) {
        ok = true;
    }
}

// Writes through the access_val and update_val pair with one key, as the other hooks here do; an
// object that is no length is left alone.
void init_scale(Zor_object_par* par)
{
    auto* length = dynamic_cast<D23bs_length*>(par->get_object());
    if (length == nullptr)
        return;
    Zor_key key;
    if (D23bs_len_rec* r = length->access_val(key)) {
        r->set_in_unit(v2uru_default_text_height());
        length->update_val(key, false);
    }
}

}  // namespace

void V2uru_text_absolute_scale::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_scale(this, reason, ok);
}
void V2uru_text_anglepos_scale::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_scale(this, reason, ok);
}
void V2uru_text_block_scale::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_scale(this, reason, ok);
}
void V2uru_text_frame_scale::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_scale(this, reason, ok);
}
void V2uru_text_onelement_scale::CHECK_PAR(Zor_action*, const Dbm_reason* reason, zor_boolean& ok)
{
    check_scale(this, reason, ok);
}
void V2uru_text_absolute_scale::INIT_OBJ_PAR(Zor_action*) { init_scale(this); }
void V2uru_text_anglepos_scale::INIT_OBJ_PAR(Zor_action*) { init_scale(this); }
void V2uru_text_block_scale::INIT_OBJ_PAR(Zor_action*) { init_scale(this); }
void V2uru_text_frame_scale::INIT_OBJ_PAR(Zor_action*) { init_scale(this); }
void V2uru_text_onelement_scale::INIT_OBJ_PAR(Zor_action*) { init_scale(this); }

// Estimates the line's length from the string, the height parameter and the font, width factor and
// slope of the action's result. It is a starting value only, and V2uru_text_frame::EXECUTE reads
// whatever length the parameter holds by then.
void V2uru_text_frame_ts_tq_length::INIT_OBJ_PAR(Zor_action* action)
{
    auto* length = dynamic_cast<D23bs_length*>(get_object());
    if (length == nullptr || action == nullptr)
        return;
    // The line being entered is the last element of the repetition.
    Zor_star* star = v2uru_star_par(action, &n_v2uru_text_frame_ts);
    const char* text = star != nullptr ? v2uru_string_of(v2uru_member_object(star->last(), &n_v2uru_text_frame_ts_tq_st))
                                       : "";
    const double h = std::fabs(v2uru_length_of(action->select_obj_par(&n_v2uru_text_frame_scale)));
    const auto* record = v2uru_record_of<V2uru_text_rec>(action->select_result());
    const grs_font_rec* font = record != nullptr ? record->font() : grs_font_rec_find("");
    // Without a font the string counts as having no width, which leaves the slope and the fixed
    // margin.
    const double w = font != nullptr ? font->text_width(text) : 0.0;
    const double f = record != nullptr ? record->width_factor() : 1.0;
    const double t = record != nullptr ? std::fabs(record->italic_slope()) : 0.0;
    Zor_key key;
    if (D23bs_len_rec* r = length->access_val(key)) {
        // The sum is in multiples of the text height. The slope adds the sideways lean over one
        // height, and 1.005 leaves about one height of margin. With w = 4, f = 1, t = 0 and h =
        // 3.5 this gives 5.005 * 3.5 = 17.5175.
        r->set_in_unit((w * f + t + 1.005) * h);
        length->update_val(key, false);
    }
}

void V2uru_text_frame_hframe::INIT_OBJ_PAR(Zor_action*)
{
    auto* prop = dynamic_cast<D23bs_prop*>(get_object());
    if (prop == nullptr)
        return;
    Zor_key key;
    if (D23bs_prop_rec* r = prop->access_val(key)) {
        r->set_value(1.7);
        prop->update_val(key, false);
    }
}

// Since the blocks hold the same angle object, a change to it reaches all of them. False means
// that no angle could be set.
zor_boolean V2uru_text_block_a::SKIP(Zor_action* action)
{
    // Every block of the model whose angle is skipped shares one angle.
    Zor_basket_rec* model = action != nullptr ? action->get_basket() : dbm_get_active_basket();
    if (model == nullptr)
        return false;
    Zor_object* angle = model->find_object_by_name_of_type("text_angle", &n_d23bs_angle);
    if (angle == nullptr) {
        Zor_action* horizontal = d23bs_create_action(&n_d23bs_angle_horizontalpl, nullptr, 0, false, true);
        if (horizontal == nullptr || !horizontal->close(true, true))
            return false;
        angle = horizontal->select_result();
        if (angle == nullptr)
            return false;
        // The name is what the lookup above finds at the next skip; without it each skipped block
        // would get an angle of its own.
        angle->set_name("text_angle");
    }
    return set_object(angle);
}

void V2uru_text_anglepos_a::POST_ACTION(Zor_action* action, const Dbm_reason* reason)
{
    if (reason != &dbm_pre_or_post_for_kex || !is_set() || action == nullptr)
        return;
    // The argument after the angle, when the call has one, names the
    // position code of the new text.
    const Kex_symbol_rec* extra = v2uru_next_script_argument(action, "no KEX symbols found for user_action\n");
    if (extra == nullptr)
        return;
    const char* name = kex_get_string_readonly(extra);
    Zor_object* result = action->select_result();
    if (name == nullptr || result == nullptr)
        return;
    // The match is exact, including case. A name that fits no field leaves the text's position as
    // it was, with no message.
    for (zor_node_rec* field = cdl_get_enum_fields_of_enum(&n_v2uru_textpos_enu); field != nullptr;
         field = field->right)
        if (field->name != nullptr && std::strcmp(field->name, name) == 0) {
            result->SET_PROPERTY(&n_v2uru_text_pos, field);
            return;
        }
}
