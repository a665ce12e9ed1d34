#include "basic_core/v_uda_rec.h"

#include "basic_core/o_group.h"
#include "basic_core/s_ud_forms.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_schema/basic_nodes_tree.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "kex/kex_symbol.h"
#include "runtime/id_manager.h"
#include "runtime/zor_version.h"

#include <map>
#include <memory>
#include <utility>

namespace {
// The semantic numbers of effects, by (member, UDA node).
std::map<std::pair<const Zor_object*, const zor_node_rec*>, int16_t>& effect_numbers()
{
    static auto* map = new std::map<std::pair<const Zor_object*, const zor_node_rec*>, int16_t>();
    return *map;
}

// The parameter sequences the effects had before executions changed
// their properties, by (member, UDA node).
struct Chain_deleter {
    void operator()(Zor_par* first) const { Zor_par::delete_chain(first); }
};
using Kept_sequence = std::unique_ptr<Zor_par, Chain_deleter>;
std::map<std::pair<const Zor_object*, const zor_node_rec*>, Kept_sequence>& effect_sequences()
{
    static auto* map = new std::map<std::pair<const Zor_object*, const zor_node_rec*>, Kept_sequence>();
    return *map;
}

// The object's properties set from the parameters of the sequence, which
// is its master action for the time of it.
void put_sequence(Zor_object* object, Zor_par* sequence)
{
    Zor_par* own = object->get_master_action();
    object->set_master_action(sequence);
    for (Zor_par* p = sequence; p != nullptr; p = p->get_next())
        if (p->is_set())
            basic_uda_put_property(object, p);
    object->set_master_action(own);
}

zor_node_rec* this_action = nullptr;

constexpr uint32_t cleared_at_creation = att_action_implicit | att_action_manipulator | att_action_own_eval |
                                         att_action_overload | att_action_temporary | att_action_drop;

// Every user-defined action node makes the one generic action class.
Zor_action_node_spec uda_action_spec(basic_make_dummy_uda);

const char* basket_name(Zor_basket_rec* basket)
{
    Zor_object* owner = basket != nullptr ? basket->get_owner() : nullptr;
    return owner != nullptr ? owner->get_name() : nullptr;
}
}  // namespace

void basic_set_this_action_node(zor_node_rec* node) { this_action = node; }
zor_node_rec* basic_this_action_node() { return this_action; }

zor_node_rec* basic_ud_object_class(Zor_object* object)
{
    if (object == nullptr)
        return nullptr;
    zor_node_rec* type = object->get_main_type();
    return type;
}

Zor_group_rec* basic_ud_group_of(Zor_object* group)
{
    auto* g = dynamic_cast<Basic_group*>(group);
    return g != nullptr ? g->list() : nullptr;
}

// ---- Basic_uda_rec ------------------------------------------------------------------------------

BASIC_DEFINE_POOL(Basic_uda_rec, "uda_rec")

Basic_uda_rec::Basic_uda_rec() = default;
Basic_uda_rec::~Basic_uda_rec()
{
    // A record that goes is no longer the definition being made.
    if (basic_current_uda().record == this)
        basic_current_uda().record = nullptr;
}

Basic_uda_rec& Basic_uda_rec::operator=(const Basic_uda_rec& other)
{
    if (this == &other)
        return *this;
    basket = other.basket;
    node = other.node;
    model_flag = other.model_flag;
    edit_state = other.edit_state;
    reloading = other.reloading;
    renumber_flag = other.renumber_flag;
    with_kex = other.with_kex;
    program = other.program;
    last_par = other.last_par;
    source = other.source;
    result_object = other.result_object;
    effects = other.effects;
    last_effect_number = other.last_effect_number;
    return *this;
}

BASIC_MEMBER_COPY(Basic_uda_rec)

zor_node_rec* Basic_uda_rec::par_section() const
{
    zor_node_rec* results = node != nullptr ? node->down : nullptr;
    return results != nullptr ? results->down : nullptr;
}

zor_node_rec* Basic_uda_rec::result_node() const
{
    zor_node_rec* results = node != nullptr ? node->down : nullptr;
    return results != nullptr ? results->right : nullptr;
}

Basic_uda_result* Basic_uda_rec::result() const
{
    zor_node_rec* r = result_node();
    return r != nullptr ? static_cast<Basic_uda_result*>(dbm_get_info_from_node(r, glob_udot_or_uda_info_id))
                        : nullptr;
}

void Basic_uda_rec::create_definition(int32_t number, int32_t result_number, bool own_basket)
{
    Basic_ud_current& current = basic_current_uda();
    basket = current.basket != nullptr || !own_basket ? current.basket : basic_ud_definition_basket(true, nullptr);
    node = dbm_link_node(dbm_new_node(), basket_name(basket), 0, 0, nullptr, nullptr, appl_actions_of_application,
                         number, n_basic.applic_index, 0, &uda_action_spec);
    zor_node_rec* results = basic_ud_new_section(node);
    basic_ud_new_section(results);
    auto* r = new Basic_uda_result;
    set_result(r, result_number);
    node->codeset = (node->codeset | att_action_void | att_action_user) & ~cleared_at_creation;
    last_par = par_section();
    edit_state = 1;
    current.record = this;
}

void Basic_uda_rec::set_result(Basic_uda_result* r, int32_t number)
{
    zor_node_rec* rn = result_node();
    if (rn != nullptr) {
        if (auto* old = result(); old != nullptr) {
            if (old->kind == Basic_uda_result::by_obj && old->object != nullptr) {
                old->object->set_master_action(old->master_action);
                old->object->free_par_sequence();
            }
            dbm_remove_info_from_node(rn, glob_udot_or_uda_info_id);
            delete old;
        }
    } else {
        rn = dbm_link_node(dbm_new_node(), nullptr, 0, 0, node->down, nullptr, appl_ref_result_of_action, number,
                           n_basic.applic_index, 0, nullptr);
    }
    if (r->kind == Basic_uda_result::by_obj && r->object != nullptr) {
        zor_node_rec* type = basic_ud_object_class(r->object);
        r->object->build_par_sequence(type, true);
        r->master_action = r->object->get_master_action();
        r->object->set_master_action(nullptr);
        rn->down = type;
    } else {
        rn->down = r->kind == Basic_uda_result::none ? nullptr : r->class_node;
    }
    dbm_add_info_to_node(rn, glob_udot_or_uda_info_id, r);
}

bool Basic_uda_rec::append_par(prop_or_par_info_rec* description, int32_t number, bool check)
{
    return basic_ud_append(this, description, number, check);
}

int Basic_uda_rec::count_pars() const
{
    int n = 0;
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        ++n;
    return n;
}

int16_t Basic_uda_rec::effect_number(const Zor_object* member) const
{
    auto found = effect_numbers().find({member, node});
    return found != effect_numbers().end() ? found->second : 0;
}

void Basic_uda_rec::set_effect_number(const Zor_object* member, int16_t number)
{
    effect_numbers()[{member, node}] = number;
}

bool Basic_uda_rec::unlink_failed()
{
    if (node == nullptr)
        return true;
    if (Basic_uda_result* r = result(); r != nullptr && r->kind == Basic_uda_result::by_obj && r->object != nullptr) {
        r->object->set_master_action(r->master_action);
        r->object->free_par_sequence();
        r->object = nullptr;
    }
    std::erase_if(effect_numbers(), [this](const auto& entry) { return entry.first.second == node; });
    std::erase_if(effect_sequences(), [this](const auto& entry) { return entry.first.second == node; });
    node = nullptr;
    last_par = nullptr;
    effects = nullptr;
    result_object = nullptr;
    return true;
}

void Basic_uda_rec::number_effects()
{
    Zor_group_rec* group = basic_ud_group_of(effects);
    if (group == nullptr)
        return;
    for (int i = 0; i < group->count(); ++i)
        if (effect_number(group->at(i)) == 0)
            set_effect_number(group->at(i), ++last_effect_number);
}

namespace {
void renumber_node(zor_node_rec* n)
{
    if (n == nullptr)
        return;
    nod_remove_node(n);
    n->number = glob_id_manager.new_marked_id();
    nod_insert_node(n);
}
}  // namespace

void Basic_uda_rec::renumber()
{
    renumber_node(node);
    renumber_node(result_node());
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        renumber_node(p);
    if (basket != nullptr)
        basket->file_name = "";
}

void Basic_uda_rec::take_over_node(zor_node_rec* existing)
{
    // The installed tree goes: the existing node receives the record's.
    if (existing != nullptr && existing != node && node != nullptr)
        basic_ud_free_tree_below(existing);
    basic_ud_take_over(this, existing);
}

void Basic_uda_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* d = basic_ud_description_of(p)) {
            if (d->kind == prop_or_par_obj || d->kind == prop_or_par_obj_prop)
                function(&d->object, data);
            else if (Zor_object* o = d->described_object()) {
                // The object of an action parameter is the action's: the place
                // handed out is a temporary one.
                function(&o, data);
            }
        }
    if (Basic_uda_result* r = result(); r != nullptr && r->kind == Basic_uda_result::by_obj)
        function(&r->object, data);
    if (effects != nullptr)
        function(&effects, data);
}

void Basic_uda_rec::FIND_ACTION(dbm_action_ref_fn function, void* data)
{
    for (zor_node_rec* p = par_section() != nullptr ? par_section()->right : nullptr; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* d = basic_ud_description_of(p); d != nullptr && d->kind == prop_or_par_act_par)
            function(&d->action, data);
}

BASIC_NODE_OF(Basic_uda_rec, n_basic_uda_rec)
BASIC_STUB_COMPARISON(Basic_uda_rec)

namespace {
Basic_uda_rec* uda(Kex_symbol_rec* cell) { return basic_value_of<Basic_uda_rec>(cell); }

void get_last_par(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_uda_rec* v = uda(object); v != nullptr && v->last_par != nullptr)
        basic_return_node(result, v->last_par);
}
void get_with_kex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_uda_rec* v = uda(object))
        kex_return_boolean(result, v->with_kex);
}
zor_boolean set_with_kex(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    bool flag = false;
    if (Basic_uda_rec* v = uda(object); v != nullptr && kex_read_boolean(value, &flag))
        v->with_kex = flag;
    return true;
}
void get_result_object(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_uda_rec* v = uda(object); v != nullptr && v->result_object != nullptr)
        basic_return_object(result, v->result_object);
}
void get_effects(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (Basic_uda_rec* v = uda(object); v != nullptr && v->effects != nullptr)
        basic_return_object(result, v->effects);
}
zor_boolean set_effects(Kex_symbol_rec* object, const char*, Kex_symbol_rec* value)
{
    Basic_uda_rec* v = uda(object);
    if (v == nullptr)
        return true;
    Zor_object* group = nullptr;
    if (basic_read_object(value, &group) && group != nullptr && group->get_main_type() == &n_basic_group) {
        v->effects = group;
        v->number_effects();
    } else {
        v->effects = nullptr;
    }
    return true;
}
}  // namespace

void Basic_uda_rec::register_class()
{
    basic_record_pool<Basic_uda_rec>("uda_rec");
    basic_register_script_type("Basic_uda_rec", {{"node", basic_ud_get_definition_node<Basic_uda_rec>, basic_read_only},
                                                 {"last_par", get_last_par, basic_read_only},
                                                 {"edit", basic_ud_get_edit<Basic_uda_rec>, basic_read_only},
                                                 {"with_KEX", get_with_kex, set_with_kex},
                                                 {"result_object", get_result_object, basic_read_only},
                                                 {"interactive_effects", get_effects, set_effects}});
    static const Zor_version stamp("oos/basic/src/v_uda_rec", __DATE__, __TIME__);
}

// ---- Basic_uda_ref -----------------------------------------------------------------------------------

BASIC_DEFINE_POOL(Basic_uda_ref, "uda_ref")

Basic_uda_ref::Basic_uda_ref() = default;
Basic_uda_ref::~Basic_uda_ref() = default;

Basic_uda_ref& Basic_uda_ref::operator=(const Basic_uda_ref&) = default;

BASIC_MEMBER_COPY(Basic_uda_ref)

zor_boolean Basic_uda_ref::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    zor_node_rec* n = nullptr;
    if (!basic_read_node(cell->deref(), &n))
        return false;
    node = n;
    return true;
}

void Basic_uda_ref::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    if (node != nullptr)
        basic_return_node(cell, node);
}

BASIC_STUB_FILE_SLOTS(Basic_uda_ref)
BASIC_NODE_OF(Basic_uda_ref, n_basic_uda_ref)
BASIC_STUB_COMPARISON(Basic_uda_ref)

void Basic_uda_ref::register_class()
{
    basic_record_pool<Basic_uda_ref>("uda_ref");
    basic_register_script_type("Basic_uda_ref", {});
    static const Zor_version stamp("oos/basic/src/v_uda_ref", __DATE__, __TIME__);
}

void Basic_uda_rec::store_result_properties()
{
    if (Basic_uda_result* r = result(); r != nullptr && r->kind == Basic_uda_result::by_obj && r->object != nullptr)
        put_sequence(r->object, r->master_action);
    if (effects == nullptr)
        return;
    effects->eval();
    if (Zor_group_rec* members = basic_ud_group_of(effects))
        for (int i = 0; i < members->count(); ++i)
            if (Zor_par* sequence = effect_sequence(members->at(i)))
                put_sequence(members->at(i), sequence);
}

void Basic_uda_rec::keep_effect_sequence(Zor_object* member)
{
    if (member == nullptr || node == nullptr || effect_sequence(member) != nullptr)
        return;
    // Built through the master action field, which gets its own back.
    Zor_par* own = member->get_master_action();
    member->set_master_action(nullptr);
    member->build_par_sequence(member->get_main_type(), false);
    Kept_sequence sequence(member->get_master_action());
    member->set_master_action(own);
    if (sequence != nullptr)
        effect_sequences()[{member, node}] = std::move(sequence);
}

Zor_par* Basic_uda_rec::effect_sequence(const Zor_object* member) const
{
    auto found = effect_sequences().find({member, node});
    return found != effect_sequences().end() ? found->second.get() : nullptr;
}
