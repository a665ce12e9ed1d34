// Effects, programmed actions and programmed objects: products of an
// action found again under a key (the id record) at every execution.

#include "dbm/cdl_schema.h"
#include "dbm/dbm_ids.h"
#include "dbm/dbm_journal.h"
#include "services/dbm_messages.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

Zor_object* dbm_make_object(Zor_basket_rec* basket, zor_node_rec* node, Zor_action* creator,
                            uint32_t unique_nr, Zor_id* id);

namespace {
// What every effect key takes before it is used, made or only looked up:
// the owner's variable bound first so that a replayed journal can name it
// (an owner under its first close is journalled after that close
// succeeds), and the owner's kind checked.
void prepare_effect_key(Zor_action* owner)
{
    if (dbm_protocol_on() && !owner->get_flag(flag_temporary) && !owner->first_exec_on())
        owner->protocol_reference();
    if (dbm_node_has_attribute(owner->get_node(), att_action_not_kex))
        dbm_severe("the action used to identify the ID has atttribute not_kex\n this is not allowed for protocol\n");
}

void fill_key(Zor_id& key, uint32_t owner_nr, int16_t semantic_nr, uint16_t count, Zor_object* const* objects)
{
    key.owner_nr = owner_nr;
    key.semantic_nr = semantic_nr;
    key.count = count;
    for (uint16_t i = 0; i < count; ++i) {
        Zor_object* o = objects != nullptr ? objects[i] : nullptr;
        key.refs()[i] = {o, o != nullptr ? o->get_unique_nr() : 0};
    }
}

// The key of a look-up that finds an effect made before, as most
// executions after the first do: one record kept from call to call and
// filled again, so that finding an effect makes and frees no id. A key
// that a look-up inside another would overwrite is made on its own.
class Lookup_key {
public:
    Lookup_key(Zor_action* owner, int16_t semantic_nr, int count, Zor_object* const* objects)
    {
        prepare_effect_key(owner);
        const uint16_t n = uint16_t(count);
        Kept& kept = kept_key();
        if (!kept.in_use) {
            if (kept.id == nullptr || kept.capacity < n) {
                Zor_id::destroy(kept.id);
                kept.capacity = std::max<uint16_t>(n, 8);
                kept.id = Zor_id::create(kept.capacity);
            }
            kept.in_use = true;
            key_ = kept.id;
        } else {
            own_ = Zor_id::create(n);
            key_ = own_;
        }
        fill_key(*key_, owner->get_unique_nr(), semantic_nr, n, objects);
    }
    ~Lookup_key()
    {
        if (own_ != nullptr)
            Zor_id::destroy(own_);
        else
            kept_key().in_use = false;
    }
    Lookup_key(const Lookup_key&) = delete;
    Lookup_key& operator=(const Lookup_key&) = delete;
    const Zor_id* get() const { return key_; }

private:
    struct Kept {
        Zor_id* id = nullptr;
        uint16_t capacity = 0;
        bool in_use = false;
        ~Kept() { Zor_id::destroy(id); }
    };
    static Kept& kept_key()
    {
        static Kept kept;
        return kept;
    }
    Zor_id* key_ = nullptr;
    Zor_id* own_ = nullptr;
};
}  // namespace

namespace {
// The id record of a new effect, its owner prepared for it.
Zor_id* made_effect_id(Zor_action* owner, int16_t semantic_nr, int count, Zor_object* const* objects)
{
    Zor_id* key = dbm_new_id(owner->get_basket(), owner->get_unique_nr(), semantic_nr, uint16_t(count), objects);
    if (dbm_protocol_file_open()) {
        char* name = dbm_capture_owner_name(owner);
        key->set_owner_name(name);
        delete[] name;
    }
    return key;
}
}  // namespace

Zor_id* dbm_make_effect_id(Zor_action* owner, int16_t semantic_nr, int count, Zor_object* const* objects)
{
    prepare_effect_key(owner);
    return made_effect_id(owner, semantic_nr, count, objects);
}

namespace {

// The objects of a key passed as arguments: most keys hold a few, kept
// without an allocation.
class Key_objects {
public:
    Key_objects(int count, va_list args)
    {
        Zor_object** to = few_.data();
        if (count > int(few_.size())) {
            many_.resize(std::size_t(count));
            to = many_.data();
        }
        for (int i = 0; i < count; ++i)
            to[i] = va_arg(args, Zor_object*);
        data_ = to;
    }
    Zor_object* const* data() const { return data_; }

private:
    std::array<Zor_object*, 8> few_{};
    std::vector<Zor_object*> many_;
    Zor_object* const* data_ = nullptr;
};

// Up to this many effects an action's own list is read before the id table.
constexpr std::size_t effects_read_first = 8;

// The effect of the action entered under an equal id in the basket's table,
// found in the action's own short list: while no id entered a table since
// its effects were found without a twin in the basket, the table holds that
// id for that effect alone, and its search would find the same object
// (after a walk through buckets that a large model keeps out of the caches).
Zor_object* entered_own_effect(Zor_action* action, Zor_basket_rec* basket, const Zor_id& key)
{
    const std::vector<Zor_object*>& effects = action->get_effects();
    if (effects.size() > effects_read_first || !action->effect_ids_checked())
        return nullptr;
    for (Zor_object* e : effects)
        if (e->get_flag(flag_in_basket) && e->get_basket() == basket && e->get_is_created_by() == action &&
            e->get_id() != nullptr && e->get_id()->equals(key))
            return e;
    return nullptr;
}

// The object of an equal id that this action created: in the basket's id
// table once closed, among its own effects while still new.
Zor_object* look_up(Zor_action* action, const Zor_id* key, zor_boolean clear_hidden)
{
    if (!action->has_effects())
        return nullptr;
    Zor_object* found = nullptr;
    if (Zor_basket_rec* basket = action->get_basket()) {
        found = entered_own_effect(action, basket, *key);
        if (found == nullptr) {
            Zor_object* o = basket->find_object_by_id_record(key, false);
            if (o != nullptr && o->get_is_created_by() == action)
                found = o;
        }
    }
    if (found == nullptr)
        found = action->find_unentered_effect(*key);
    if (found != nullptr && clear_hidden)
        found->set_flag(flag_hidden_effect, false);
    return found;
}

// The enclosing owner of an object: the owner of its model when that model
// is owned outside the root basket, else the owner of the nearest enclosing
// basket that belongs to an object of a user-defined type.
Zor_object* enclosing_owner(Zor_object* object)
{
    Zor_basket_rec* root = dbm_global_basket();
    Zor_basket_rec* model = object->get_model();
    Zor_object* model_owner = model != nullptr ? model->get_owner() : nullptr;
    if (model_owner != nullptr && model_owner->get_basket() != root)
        return model_owner;
    for (Zor_basket_rec* b = object->get_basket(); b != nullptr && b != root;) {
        Zor_object* owner = b->get_owner();
        if (owner == nullptr || owner->get_basket() == root)
            return nullptr;
        if (cdl_node_is_udot_node(owner->get_main_type()))
            return owner;
        b = owner->get_basket();
    }
    return nullptr;
}

std::vector<Zor_object*> extended_key(Zor_object* const* objects, int count)
{
    std::vector<Zor_object*> list;
    Zor_basket_rec* root = dbm_global_basket();
    for (int i = 0; i < count; ++i) {
        Zor_object* o = objects[i];
        if (o == nullptr)
            continue;
        list.push_back(o);
        for (Zor_object* owner = enclosing_owner(o); owner != nullptr && owner->get_basket() != root;
             owner = enclosing_owner(owner))
            list.push_back(owner);
    }
    return list;
}

void trace_extended_key(const std::vector<Zor_object*>& list, int16_t semantic_nr)
{
    if (!dbm_debug)
        return;
    mes_printf("n_sema_list = %d\n", int(list.size()));
    mes_printf("semantic_nr = %d\n", int(semantic_nr));
    for (std::size_t i = 0; i < list.size(); ++i) {
        Zor_object* o = list[i];
        mes_printf("sema_list[%d] %lx - %5.5d %5.5d (%s) - %s\n", int(i),
                    static_cast<unsigned long>(reinterpret_cast<uintptr_t>(o)), int(o->get_unique_nr() >> 16),
                    int(o->get_unique_nr() & 0xffff), dbm_node_name(o->get_main_type()),
                    o->get_name() != nullptr ? o->get_name() : "<no_name>");
    }
}

Zor_object* find_with(Zor_action* action, zor_boolean clear_hidden, int16_t semantic_nr, int count,
                      Zor_object* const* objects)
{
    const Lookup_key key(action, semantic_nr, count, objects);
    return look_up(action, key.get(), clear_hidden);
}

}  // namespace

Zor_object* Zor_action::find_effect_v(zor_boolean clear_hidden, int16_t semantic_nr, int count,
                                      Zor_object* const* objects)
{
    return find_with(this, clear_hidden, semantic_nr, count, objects);
}

Zor_object* Zor_action::find_effect(zor_boolean clear_hidden, int16_t semantic_nr, int count, ...)
{
    va_list args;
    va_start(args, count);
    const Key_objects objects(count, args);
    va_end(args);
    return find_effect_v(clear_hidden, semantic_nr, count, objects.data());
}

Zor_object* Zor_action::find_effect_extended_v(zor_boolean clear_hidden, int16_t semantic_nr, int count,
                                               Zor_object* const* objects)
{
    if (Zor_object* found = find_with(this, true, semantic_nr, count, objects))
        return found;
    std::vector<Zor_object*> list = extended_key(objects, count);
    trace_extended_key(list, semantic_nr);
    return find_with(this, clear_hidden, semantic_nr, int(list.size()), list.data());
}

Zor_object* Zor_action::find_effect_extended(zor_boolean clear_hidden, int16_t semantic_nr, int count, ...)
{
    va_list args;
    va_start(args, count);
    const Key_objects objects(count, args);
    va_end(args);
    return find_effect_extended_v(clear_hidden, semantic_nr, count, objects.data());
}

Zor_object* Zor_action::create_effect(Zor_basket_rec* basket, zor_node_rec* object_node, int16_t semantic_nr,
                                      int count, Zor_object* const* objects)
{
    if (!first_exec_on()) {
        const Lookup_key lookup(this, semantic_nr, count, objects);
        if (Zor_object* found = look_up(this, lookup.get(), true))
            return found;
    }
    // Not found: the effect's own id. Its owner's variable is bound already
    // when it was looked up.
    Zor_id* key = first_exec_on() ? dbm_make_effect_id(this, semantic_nr, count, objects)
                                  : made_effect_id(this, semantic_nr, count, objects);
    Zor_basket_rec* target = basket != nullptr ? basket : get_basket();
    const Dbm_temporary_numbers numbers(get_flag(flag_temporary));
    Zor_object* effect = dbm_make_object(target, object_node, this, 0, key);
    if (effect == nullptr) {
        dbm_free_id(key);
        return nullptr;
    }
    if (get_flag(flag_temporary))
        effect->set_flag(flag_temporary, true);
    add_effect(effect);
    dbm_node_set_attribute(get_node(), att_action_has_effects, true);
    return effect;
}

Zor_object* Zor_action::find_or_create_effect(Zor_basket_rec* basket, zor_node_rec* object_node,
                                              int16_t semantic_nr, int count, ...)
{
    va_list args;
    va_start(args, count);
    const Key_objects objects(count, args);
    va_end(args);
    return create_effect(basket, object_node, semantic_nr, count, objects.data());
}

Zor_object* Zor_action::find_or_create_result_v(zor_node_rec* object_node, int16_t semantic_nr, int count,
                                                Zor_object* const* objects)
{
    if (Zor_object* found = find_with(this, true, semantic_nr, count, objects))
        return found;
    std::vector<Zor_object*> list = extended_key(objects, count);
    trace_extended_key(list, semantic_nr);
    return create_effect(basket_, object_node, semantic_nr, int(list.size()), list.data());
}

Zor_object* Zor_action::find_or_create_result(zor_node_rec* object_node, int16_t semantic_nr, int count, ...)
{
    va_list args;
    va_start(args, count);
    const Key_objects objects(count, args);
    va_end(args);
    return find_or_create_result_v(object_node, semantic_nr, count, objects.data());
}

Zor_action* dbm_new_action(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node, int16_t semantic_nr,
                           int count, Zor_object* const* objects)
{
    if (node == nullptr || node->typ != appl_actions_of_application) {
        dbm_fatal("Cannot allocate an action with this descriptor!");
    }
    if (owner == nullptr)
        return nullptr;
    Zor_id* key = dbm_make_effect_id(owner, semantic_nr, count, objects);
    if (!dbm_node_has_attribute(owner->get_node(), att_action_drop) && owner->first_exec_on() &&
        !owner->evaluated_on())
        mes_printf("*** programmed actions should only be used in a drop action !\n");
    Zor_basket_rec* target = basket != nullptr ? basket : owner->get_basket();
    Zor_action* action = dbm_prepare_action(target, node, 0, true, key, false);
    if (action == nullptr || action->get_id() != key)
        dbm_free_id(key);
    if (action != nullptr)
        action->set_flag(flag_programmed, true);
    return action;
}

Zor_object* dbm_new_programmed_object(Zor_action* owner, Zor_basket_rec* basket, zor_node_rec* node,
                                      int16_t semantic_nr, int count, Zor_object* const* objects)
{
    if (node == nullptr || node->typ != appl_objects_of_application) {
        dbm_fatal("Cannot allocate an object with this descriptor!");
    }
    if (owner == nullptr)
        return nullptr;
    Zor_id* key = dbm_make_effect_id(owner, semantic_nr, count, objects);
    Zor_basket_rec* target = basket != nullptr ? basket : owner->get_basket();
    Zor_object* object = dbm_prepare_object(target, node, 0, key, false, false);
    if (object == nullptr || object->get_id() != key)
        dbm_free_id(key);
    if (object != nullptr)
        object->set_flag(flag_programmed, true);
    return object;
}
