/*
 * Keeps the display options of a viewport: hidden line and thick drawing switches, and a grid with
 * its distance, its on and snap switches and possibly a world of its own. COPY drops a grid world
 * that does not fit the active model. Comparison looks at the three low bits of grid_bits only.
 * The file form always has every entry, whereas the symbol form has the grid switches and the
 * world only if the own-world flag is set, so its reader must know that flag before it goes on.
 */
#include "d2con_values/v_vp_options_rec.h"

#include "s_record_io.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D2con_vp_options_rec, "vp_options_rec")

D2con_vp_options_rec::D2con_vp_options_rec() = default;
D2con_vp_options_rec::~D2con_vp_options_rec() = default;

D2con_vp_options_rec& D2con_vp_options_rec::operator=(const D2con_vp_options_rec&) = default;

// A grid world of another model than the active one does not come along.
void D2con_vp_options_rec::COPY(const Zor_value* source, int)
{
    // Copied first and corrected afterwards, so the checks work on this record's members and the
    // source stays as it is.
    basic_copy(this, source);
    if (!get_own_world() || grid_world == nullptr)
        return;
    Zor_basket_rec* active = dbm_get_active_basket();
    // The models are compared, not the baskets, so a world in another basket of the same model is
    // kept. With no active basket the world is dropped too.
    if (active == nullptr || grid_world->get_model() != active->get_model()) {
        // The switches are reset with the reference, as they belong to the grid of that world;
        // grid_distance and the two drawing switches keep their copied values.
        set_own_world(0);
        set_grid_on(0);
        set_snap_on(0);
        grid_world = nullptr;
    }
}

void D2con_vp_options_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    if (grid_world != nullptr)
        function(&grid_world, data);
}

D2CON_NODE_OF(D2con_vp_options_rec, d2con_node_index::vp_options_rec)

D2CON_COMPARISON(D2con_vp_options_rec,
                 hiddenline == o.hiddenline && drawthick == o.drawthick &&
                     (grid_bits & 7) == (o.grid_bits & 7) && grid_world == o.grid_world &&
                     grid_distance == o.grid_distance)

zor_boolean D2con_vp_options_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    Zor_mif_buffer_class* out = d2con_out(output);
    // The world reference is written whether or not the own-world flag is set, which keeps the
    // layout fixed for READ_FROM_FILE.
    return out != nullptr && out->put_char(hiddenline ? 1 : 0) && out->put_char(drawthick ? 1 : 0) &&
           out->put_char(get_own_world() ? 1 : 0) && out->put_char(get_grid_on() ? 1 : 0) &&
           out->put_char(get_snap_on() ? 1 : 0) && d2con_put_optional_reference(out, grid_world) &&
           out->put_double(grid_distance);
}

zor_boolean D2con_vp_options_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    Zor_mif_buffer_class* in = d2con_in(input);
    // Holds the flags in file order until the rest is read: bytes 1 0 1 1 0 mean hidden lines, no
    // thick drawing, an own world, grid on, snap off.
    bool b[5] = {};
    for (bool& v : b)
        if (!d2con_get_flag_byte(in, &v))
            return false;
    double distance = 0.0;
    if (!d2con_get_optional_reference(in, &grid_world) || !d2con_get_double(in, &distance))
        return false;
    hiddenline = b[0];
    drawthick = b[1];
    set_own_world(b[2]);
    set_grid_on(b[3]);
    set_snap_on(b[4]);
    grid_distance = distance;
    return true;
}

void D2con_vp_options_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    basic_store_boolean(cell, hiddenline);
    basic_store_boolean(cell, drawthick);
    basic_store_boolean(cell, get_own_world());
    // With an own world the group has seven entries, without one four.
    if (get_own_world()) {
        basic_store_boolean(cell, get_grid_on());
        basic_store_boolean(cell, get_snap_on());
        basic_store_object(cell, grid_world);
    }
    basic_store_real(cell, grid_distance);
}

// Each entry is stored as it is read; from the first missing or mistyped
// one on, that member and every later one become false or 0.
zor_boolean D2con_vp_options_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    D2con_group_items items(cell);
    bool ok = items.is_group;
    // Once ok is false, no further entry is taken and the target becomes false. In a group whose
    // second entry is no boolean, hiddenline is kept, drawthick and own become false, and the
    // distance ends as 0.
    const auto flag = [&](bool* target) {
        bool v = false;
        ok = ok && d2con_read_boolean(items.next(), &v);
        *target = ok && v;
    };
    flag(&hiddenline);
    flag(&drawthick);
    bool own = false;
    flag(&own);
    set_own_world(own);
    // Without an own world these three entries are not in the group, so the next one is the
    // distance; the grid switches and grid_world are not assigned here.
    if (own) {
        bool grid = false, snap = false;
        flag(&grid);
        flag(&snap);
        set_grid_on(grid);
        set_snap_on(snap);
        Zor_object* world = nullptr;
        // The object must also be a world; anything else leaves grid_world null and makes the read
        // fail.
        ok = ok && d2con_read_object(items.next(), &world) && d2con_is_world_object(world);
        grid_world = ok ? world : nullptr;
    }
    double distance = 0.0;
    ok = ok && d2con_read_real(items.next(), &distance);
    grid_distance = ok ? distance : 0.0;
    // Surplus entries give false too, although all members are stored by then.
    return ok && !items.more();
}

namespace {
void get_data(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Scripts get the same group that WRITE_TO_SYMBOL builds, so a change of its entries changes
    // what "data" returns.
    if (auto* r = basic_value_of<D2con_vp_options_rec>(object))
        r->WRITE_TO_SYMBOL(result, &dbm_no_reason);
}
}  // namespace

void D2con_vp_options_rec::register_class()
{
    basic_record_pool<D2con_vp_options_rec>("vp_options_rec");
    basic_register_script_type("D2con_vp_options_rec", {{"data", get_data, d2con_check_group}});
    static const Zor_version stamp("mch/d2con/src/v_vp_options_rec", __DATE__, __TIME__);
}
