/*
 * Holds two object references and saves the first of them, the active transformation, in the model
 * file. Before writing, both references are moved to their counterparts in the basket being
 * written, and the transformation is marked active on writing as well as on reading. second_ref is
 * copied, compared and relinked but does not go into the file. The reader also steps over the
 * content of older versions, so that the data behind it is found.
 */
#include "d2con_values/v_globals_rec.h"

#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_transform_rec.h"
#include "s_record_io.h"

#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "runtime/zor_version.h"

namespace {
// A plot-properties record of version 0: six bytes, an integer and a real.
bool skip_plot_props_v0(Zor_mif_buffer_class* in)
{
    // The 18 bytes are checked before the position moves, so a truncated file is refused without
    // moving past its end.
    if (in == nullptr || in->would_pass_end(6 + 4 + 8))
        return false;
    in->set_position(in->get_position() + 6 + 4 + 8);
    return true;
}
}  // namespace

BASIC_DEFINE_POOL(D2con_globals_rec, "globals_rec")

D2con_globals_rec::D2con_globals_rec() = default;
D2con_globals_rec::~D2con_globals_rec() = default;

D2con_globals_rec& D2con_globals_rec::operator=(const D2con_globals_rec&) = default;

BASIC_MEMBER_COPY(D2con_globals_rec)
BASIC_NO_SYMBOL_FORM(D2con_globals_rec)

// Both references, so that the object system can relink them.
void D2con_globals_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The address of the member is passed, not its value, so the function can replace the
    // reference. Null references are left out.
    if (active_tsf != nullptr)
        function(&active_tsf, data);
    if (second_ref != nullptr)
        function(&second_ref, data);
}

D2CON_NODE_OF(D2con_globals_rec, d2con_node_index::globals_rec)

D2CON_COMPARISON(D2con_globals_rec, active_tsf == o.active_tsf && second_ref == o.second_ref)

Zor_object* D2con_globals_rec::transformation_in(Zor_basket_rec* basket, Zor_object* transformation)
{
    // Returns the object itself if it already lies in the basket, and its counterpart there if it
    // lies in another one. Null means that there is nothing to switch to.
    if (basket == nullptr || transformation == nullptr)
        return nullptr;
    if (transformation->get_basket() == basket)
        return transformation;
    if (transformation->get_basket() == nullptr)
        return nullptr;
    Zor_object* copy = basket->find_counterpart(transformation->get_basket(), transformation);
    // A counterpart counts only if it carries a transformation record. Any other object is turned
    // down.
    return copy != nullptr && d2con_transform_record_of(copy) != nullptr ? copy : nullptr;
}

void D2con_globals_rec::keep_in_basket(Zor_basket_rec* basket)
{
    // Runs over the addresses of the members so that the assignment changes the record itself.
    // Where transformation_in finds nothing, the old reference stays.
    for (Zor_object** reference : {&active_tsf, &second_ref})
        if (Zor_object* own = transformation_in(basket, *reference))
            *reference = own;
}

zor_boolean D2con_globals_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The content of a user-defined object is copied from its definition's
    // whenever the object is evaluated, also by the collection of this
    // write: the globals' reference comes along into the definition's
    // model, and the content's own transformation is the one it means.
    keep_in_basket(fil_get_basket());
    if (!d2con_put_optional_reference(d2con_out(output), active_tsf))
        return false;
    // Runs after keep_in_basket, so the mark goes to the transformation that was written and not
    // to the one it was copied from.
    if (active_tsf != nullptr)
        D2con_transform_rec::set_active(d2con_transform_record_of(active_tsf), true);
    return true;
}

zor_boolean D2con_globals_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    const int version = d2con_record_version(input);
    // Version 2 has no content: nothing is read and the references stay as they are.
    if (version == 2)
        return true;
    if (version == 3) {
        if (!d2con_get_optional_reference(in, &active_tsf))
            return false;
        if (active_tsf != nullptr)
            D2con_transform_rec::set_active(d2con_transform_record_of(active_tsf), true);
        return true;
    }
    // Versions 2 and 3 have returned by now, so what passes this test has one of the old layouts.
    if (version > 3)
        return false;
    // Versions 0 and 1 carried settings that live elsewhere now: read and
    // dropped.
    double real = 0.0;
    uint8_t byte = 0;
    // The order follows the stored layout: two references, a real and two bytes. The variables are
    // overwritten freely, since only the advance in the file matters. Version 0 ends after these.
    if (!d2con_get_optional_reference(in, d2con_dropped_reference()) ||
        !d2con_get_optional_reference(in, d2con_dropped_reference()) ||
        !d2con_get_double(in, &real) || !d2con_get_byte(in, &byte) || !d2con_get_byte(in, &byte))
        return false;
    if (version == 0)
        return true;
    if (!d2con_get_byte(in, &byte) || !skip_plot_props_v0(in))
        return false;
    D23bs_styletype_rec style;
    // Read into a temporary that is then discarded, with 0 as the version of the inner value.
    if (!fil_read_inner_value(input, &style, 0))
        return false;
    for (int i = 0; i < 3; ++i) {
        // The result is not used, so a failure shows only in the buffer's error state. That is
        // asked after each reference.
        fil_read_node_reference();
        if (in->read_error())
            return false;
    }
    return true;
}

void D2con_globals_rec::register_class()
{
    basic_record_pool<D2con_globals_rec>("globals_rec");
    basic_register_script_type("D2con_globals_rec", {});
    static const Zor_version stamp("mch/d2con/src/v_globals_rec", __DATE__, __TIME__);
}
