#include "d2con_core/s_drawable_state.h"

#include "d2con_core/s_object_transformation.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "d2con_values/s_drawable.h"
#include "d2con_values/s_class_cast.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_d2con_value.h"
#include "d2con_values/v_transform_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

#include <unordered_map>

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

namespace {

// The answers of the scope that lives, world by world; none outside a scope.
std::unordered_map<const Zor_object*, bool>* kept_world_answers = nullptr;
// The last of them: most objects lie in the world the one before lay in.
const Zor_object* last_world = nullptr;
bool last_answer = false;

// Whether the transformation hides what it governs: its own flag, or a
// hidden user-defined object around the model that holds it (a deep
// nesting ends at the top model). The walk stops at `object` itself, and
// `own` tells so.
bool transformation_hides(Zor_object* t, Zor_object* object, bool* own = nullptr)
{
    if (t == nullptr)
        return false;
    const D2con_transform_rec* record =
        d2con_class_cast<const D2con_transform_rec>(d2con_object_value(t, d2con_node_index::transformation_val));
    bool hidden = record != nullptr && record->has_tsf_flag(2);
    for (Zor_object* owner = user_owner(t); !hidden && owner != nullptr; owner = user_owner(owner)) {
        if (owner == object) {
            if (own != nullptr)
                *own = true;
            break;
        }
        hidden = d2con_world_hidden(owner);
    }
    return hidden;
}

bool governed_by_itself(Zor_object* object)
{
    const zor_node_rec* type = object->get_main_type();
    return type == &n_d2con_transformation || type == &n_d2con_world || object->get_flag(flag_user_type);
}

// Whether the world the drawable lies in hides it (the world's
// transformation, or a hidden user-defined object around its model). The
// walk up through the owners stops at `object` itself: such an answer is
// the object's own and not kept.
bool world_hides(const g2d_drawable* d, Zor_object* object)
{
    Zor_object* world = d != nullptr ? d->world : nullptr;
    if (kept_world_answers != nullptr && world != nullptr) {
        if (world == last_world)
            return last_answer;
        if (const auto at = kept_world_answers->find(world); at != kept_world_answers->end()) {
            last_world = world;
            last_answer = at->second;
            return last_answer;
        }
    }
    bool own = false;
    const bool hidden = transformation_hides(governing_transformation(d), object, &own);
    if (kept_world_answers != nullptr && world != nullptr && !own) {
        kept_world_answers->emplace(world, hidden);
        last_world = world;
        last_answer = hidden;
    }
    return hidden;
}

}  // namespace

D2con_world_hidden_scope::D2con_world_hidden_scope()
{
    if (kept_world_answers == nullptr) {
        answers_ = std::make_unique<std::unordered_map<const Zor_object*, bool>>();
        kept_world_answers = answers_.get();
        last_world = nullptr;
    }
}

D2con_world_hidden_scope::~D2con_world_hidden_scope()
{
    if (answers_ != nullptr) {
        kept_world_answers = nullptr;
        last_world = nullptr;
    }
}

bool d2con_world_hidden(Zor_object* object)
{
    if (object == nullptr)
        return false;
    // Asked once: the query goes through the object's events.
    return d2con_world_hidden(object, d2con_object_query_drawable(object));
}

bool d2con_world_hidden(Zor_object* object, const g2d_drawable* d)
{
    if (object == nullptr)
        return false;
    // A transformation, a world and a user object are governed by their
    // own transformation (a user object's from its contents), not by the
    // world their drawable part may lie in.
    if (governed_by_itself(object))
        return transformation_hides(globals_d2con_get_object_transformation(object), object) ||
               (d != nullptr && (d->flags & d2con_flag_hidden) != 0);
    return world_hides(d, object) || (d != nullptr && (d->flags & d2con_flag_hidden) != 0);
}
