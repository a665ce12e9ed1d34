/*
 * Reads and changes the state bits of drawables, and decides whether an object is hidden by its
 * own bit or by the world it is drawn in. The setters and tests that take an object reach its
 * drawable by a query and do nothing, or answer false, when there is none. The world tests go from
 * a world record to the object that holds its 3D position and read the transformation record
 * stored there. The visibility test joins both paths and climbs through the owners of nested
 * models.
 */
#include "d2con_core/s_drawable_state.h"

#include "d2con_values/s_drawable.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_transform_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

namespace {

const D2con_transform_rec* transformation_of(const world_2d_rec& world)
{
    return d2con_class_cast<const D2con_transform_rec>(
        d2con_object_value(world.ske_position_in_3d, d2con_node_index::transformation_val));
}

// The transformation that governs an object: that of its drawable's world.
Zor_object* governing_transformation(const g2d_drawable* drawable)
{
    const world_2d_rec* world = drawable != nullptr ? d2con_world_record_of(drawable->world) : nullptr;
    // A world whose position object carries no transformation record also gives null, so
    // d2con_world_hidden then skips the world and its owners and looks at the drawable's own bit
    // alone.
    return world != nullptr && transformation_of(*world) != nullptr ? world->ske_position_in_3d : nullptr;
}

void set_bits(Zor_object* object, uint32_t bits, bool on)
{
    if (g2d_drawable* d = d2con_object_query_drawable(object))
        d->set_flags(bits, on);
}

// The object that owns the model of a user-defined object the element
// lies in; none for the other models.
Zor_object* user_owner(Zor_object* element)
{
    Zor_object* owner = element->get_basket() != nullptr ? element->get_basket()->get_owner() : nullptr;
    return owner != nullptr && owner->get_flag(flag_user_type) ? owner : nullptr;
}

}  // namespace

void d2con_copy_drawable_flags(const g2d_drawable& source, g2d_drawable& target)
{
    constexpr uint32_t copied = 128 | d2con_flag_hidden | d2con_flag_keep_out;
    // The copied bits are cleared first, so a bit that the source lacks is also taken away: a
    // target that is hidden becomes visible when the source is not hidden. The target's other bits
    // stay as they were.
    target.flags = (target.flags & ~copied) | (source.flags & copied);
}

void globals_d2con_set_hidden_flag(Zor_object* object, bool on) { set_bits(object, d2con_flag_hidden, on); }

void globals_d2con_set_flag_512(Zor_object* object, bool on) { set_bits(object, d2con_flag_keep_out, on); }

bool globals_d2con_has_flag_512(Zor_object* object)
{
    const g2d_drawable* d = object != nullptr ? d2con_object_query_drawable(object) : nullptr;
    return d != nullptr && (d->flags & d2con_flag_keep_out) != 0;
}

void globals_d2con_set_flag_2048(g2d_drawable& drawable, bool on) { drawable.set_flags(d2con_flag_relative, on); }

bool globals_d2con_world_relative_and_active(const world_2d_rec& world)
{
    const D2con_transform_rec* t = transformation_of(world);
    return d2con_world_is_special(world) && t != nullptr && t->has_tsf_flag(1);
}

bool globals_d2con_world_relative_and_flagged(const D2con_world_rec& world)
{
    return d2con_world_is_special(world) && (world.flags & d2con_flag_relative) != 0;
}

// Each owner is asked through this same function, so its own world, its own owners and its own
// hidden bit count as well. The climb stops at the first hidden owner, and the comparison with the
// object keeps a chain that leads back to it from asking the same question again.
bool d2con_world_hidden(Zor_object* object)
{
    if (object == nullptr)
        return false;
    bool hidden = false;
    // Asked once: the query goes through the object's events.
    const g2d_drawable* d = d2con_object_query_drawable(object);
    if (Zor_object* t = governing_transformation(d)) {
        const D2con_transform_rec* record =
            d2con_class_cast<const D2con_transform_rec>(d2con_object_value(t, d2con_node_index::transformation_val));
        // Flag 2 of the transformation hides what it governs, whatever the drawable's own bit
        // says.
        hidden = record != nullptr && record->has_tsf_flag(2);
        // Up through the user-defined objects whose models hold it; a deep
        // nesting ends at the top model.
        for (Zor_object* owner = user_owner(t); !hidden && owner != nullptr && owner != object;
             owner = user_owner(owner))
            hidden = d2con_world_hidden(owner);
    }
    if (!hidden)
        hidden = d != nullptr && (d->flags & d2con_flag_hidden) != 0;
    return hidden;
}
