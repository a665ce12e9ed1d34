/*
 * Keeps the data of a transformation: a matrix with its inverse, a type number, a flag word and a
 * reference to an owner object. set_matrix derives inverse and type from the matrix, while the
 * file and symbol readers take all three as stored. Two records compare equal when owner, type and
 * matrix agree; the inverse and the flags do not count. The active flag is handled across a model:
 * set_active clears it on the transformations of the active basket before it sets it on one
 * record.
 */
#include "d2con_values/v_transform_rec.h"

#include "s_record_io.h"

#include "dbm/dbm_marker.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D2con_transform_rec, "transform_rec")

D2con_transform_rec::D2con_transform_rec() = default;
D2con_transform_rec::~D2con_transform_rec() = default;

D2con_transform_rec& D2con_transform_rec::operator=(const D2con_transform_rec&) = default;

BASIC_MEMBER_COPY(D2con_transform_rec)

void D2con_transform_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The callback gets the address of the member, so it can replace the reference as well as look
    // at it. A null owner is not reported.
    if (owner != nullptr)
        function(&owner, data);
}

zor_boolean D2con_transform_rec::handle_node_event(zor_node_rec*, void*)
{
    return false;
}

D2CON_NODE_OF(D2con_transform_rec, d2con_node_index::transform_rec)

D2CON_COMPARISON(D2con_transform_rec, owner == o.owner && tsf_type == o.tsf_type && matrix == o.matrix)

void D2con_transform_rec::set_matrix(const GDGMatrix& m)
{
    // The three members change together here, so inverse and type stay in step with the matrix;
    // assigning matrix alone would leave both stale. A matrix that compares equal to the identity
    // gets type 0, any other type 2.
    matrix = m;
    inverse = GDGMatrixInverse(m);
    tsf_type = GDGMatrixEqual(m, GDGMatrix::identity(), 5) ? 0 : 2;
}

D2con_transform_rec* d2con_transform_record_of(Zor_object* transformation)
{
    // The cast turns a null value or one of another class into null, so callers test the result,
    // as clear_active does.
    return dynamic_cast<D2con_transform_rec*>(
        d2con_object_value(transformation, d2con_node_index::transformation_val));
}

namespace {
void clear_active(Zor_object* transformation, void*)
{
    if (D2con_transform_rec* record = d2con_transform_record_of(transformation))
        record->set_tsf_flag(D2con_transform_rec::flag_active, false);
}
}  // namespace

void D2con_transform_rec::set_active(D2con_transform_rec* record, bool on)
{
    // Clearing must come first: the record may itself belong to one of the traversed
    // transformations and would lose its new flag otherwise. With on false, only the given record
    // changes.
    if (on) {
        zor_node_rec* node = d2con_node_of_index(d2con_node_index::transformation);
        if (Zor_basket_rec* model = dbm_get_active_basket(); model != nullptr && node != nullptr)
            model->traverse_by_type(node, clear_active, nullptr);
    }
    if (record != nullptr)
        record->set_tsf_flag(flag_active, on);
}

zor_boolean D2con_transform_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // This is the layout READ_FROM_FILE expects for version 3; a change of the order here needs a
    // new version there.
    return out != nullptr && out->put_int(tsf_flags) && d2con_put_optional_reference(out, owner) &&
           out->put_char(static_cast<char>(tsf_type)) && d2con_put_matrix(out, matrix) &&
           d2con_put_matrix(out, inverse);
}

zor_boolean D2con_transform_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    const int version = d2con_record_version(input);
    if (version > 3)
        return false;
    // Starts from the present flags, because versions 0 to 2 store none and must leave them as
    // they are.
    int32_t flags = tsf_flags;
    bool ok = true;
    switch (version) {
    case 0:
        // Versions 0 and 1 hold a reference the record does not keep. It is read all the same, so
        // that the type byte behind it is found; owner stays unchanged.
        ok = d2con_get_plain_reference(in, d2con_dropped_reference());
        break;
    case 1:
        ok = d2con_get_optional_reference(in, d2con_dropped_reference());
        break;
    case 2:
        ok = d2con_get_optional_reference(in, &owner);
        break;
    default:
        ok = d2con_get_int(in, &flags) && d2con_get_optional_reference(in, &owner);
        break;
    }
    uint8_t type = 0;
    GDGMatrix m, inv;
    if (!ok || !d2con_get_byte(in, &type) || !d2con_get_matrix(in, &m) || !d2con_get_matrix(in, &inv))
        return false;
    // Reached only when the whole record was read, so type, matrix and inverse never come from
    // different states.
    tsf_flags = flags;
    tsf_type = type;
    matrix = m;
    inverse = inv;
    return true;
}

void D2con_transform_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_object(cell, owner);
    // The type travels as a character code, not as a digit: type 2 becomes the one-character
    // string with code 2, and READ_FROM_SYMBOL takes the number back from the first character.
    const char type[2] = {static_cast<char>(tsf_type), 0};
    basic_store_string(cell, type);
    Kex_symbol_rec list;
    matrix.to_kex_list(&list);
    kex_store_group_symbol(cell, &list);
    inverse.to_kex_list(&list);
    kex_store_group_symbol(cell, &list);
}

zor_boolean D2con_transform_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    // Four entries are needed: owner (which may be null), type, matrix, inverse. The flags are not
    // part of the symbol form and keep their value.
    if (!items.is_group || items.items.size() < 4)
        return false;
    Zor_object* stored_owner = nullptr;
    if (!d2con_read_object_or_null(items.next(), &stored_owner))
        return false;
    owner = stored_owner;
    const char* type = nullptr;
    if (!kex_read_string(items.next(), &type))
        return false;
    GDGMatrix m, inv;
    if (!m.from_kex_list(items.next()) || !inv.from_kex_list(items.next()))
        return false;
    tsf_type = static_cast<uint8_t>(type[0]);
    matrix = m;
    inverse = inv;
    return true;
}

namespace {
void get_active(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    kex_return_boolean(result, false);
}

void get_used_by(Kex_symbol_rec*, const char*, Kex_symbol_rec* result)
{
    basic_return_object(result, nullptr);
}
}  // namespace

void D2con_transform_rec::register_class()
{
    basic_record_pool<D2con_transform_rec>("transform_rec");
    basic_register_script_type("D2con_transform_rec",
                               {{"active", get_active, d2con_check_boolean}, {"used_by", get_used_by, d2con_check_object}});
    static const Zor_version stamp("mch/d2con/src/v_transform_rec", __DATE__, __TIME__);
}
