// The collection pass of the writer: which objects and actions of a basket
// go into the file. Objects are marked with the writer's marker and flagged
// flag_output_object; actions get flag_output_action when all their
// parameters could be resolved. Every collected object's session is
// announced as it is counted.

#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "file_io/fil_ud_table.h"
#include "model_file/fil_write_internal.h"
#include "model_file/fil_write_types.h"

#include "dbm/cdl_schema.h"
#include "dbm/dbm_attrib.h"
#include "dbm/dbm_eval.h"
#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "dbm/dbm_par_walk.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/fut.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

// The two markers of a pass remember, per creating action, whether all its
// products are deleted or hidden (R of the root filter).
struct Pass {
    int known = dbm_invalid_marker;
    int dead = dbm_invalid_marker;
    // Objects whose collection was put off to keep the recursion shallow.
    std::vector<Zor_object*> deferred;
    int depth = 0;
};
Pass* current_pass = nullptr;

constexpr int max_collect_depth = 2000;

bool products_dead(Zor_action* action)
{
    Pass* pass = current_pass;
    if (pass != nullptr && action->has_marker(pass->known))
        return action->has_marker(pass->dead);
    bool dead = true;
    if (Zor_object* r = action->select_result())
        dead = r->deleted_on() || r->get_flag(flag_hidden_effect);
    for (Zor_object* e : action->get_effects())
        if (!e->deleted_on() && !e->get_flag(flag_hidden_effect))
            dead = false;
    if (pass != nullptr) {
        action->set_marker(pass->known);
        if (dead)
            action->set_marker(pass->dead);
    }
    return dead;
}

// An inherited object is left out because the instance of a user-defined
// object type around it makes it again from the type when it is read.
// One that no such instance holds (a copy of a definition that a result
// of a user-defined action refers to) is made by nothing: it is written.
bool made_again_when_read(Zor_object* o)
{
    if (!o->inherited_on())
        return false;
    int levels = 0;
    for (Zor_basket_rec* b = o->get_basket(); b != nullptr && ++levels <= fil_max_basket_levels;) {
        Zor_object* owner = b->get_owner();
        if (owner == nullptr)
            break;
        if (owner->is_udot_instance())
            return true;
        if (b == fil_wc().basket)
            break;
        b = owner->get_basket();
    }
    return false;
}

bool kept_by_caller(Zor_object* o)
{
    const std::vector<Zor_object*>* kept = fil_wc().kept;
    return kept != nullptr && std::find(kept->begin(), kept->end(), o) != kept->end();
}

void root_filter(Zor_object* o)
{
    if (fut_repair_model && o->get_basket() == nullptr)
        return;
    Zor_action* creator = o->get_is_created_by();
    const bool E = creator != nullptr && creator->select_result() != o;
    const bool D = o->deleted_on();
    const bool S = dbm_node_has_attribute(o->get_main_type(), att_object_selectable);
    const bool F = creator != nullptr && dbm_node_has_attribute(creator->get_node(), att_action_force_name_by_action);
    const bool hidden = o->get_flag(flag_hidden_effect);
    const bool H = E && hidden;
    const bool R = E && D && products_dead(creator);
    const bool named = o->get_flag(flag_name);
    // A content of objects only that nothing makes again holds its objects
    // by value: each of them, selectable or not, may be referred to.
    if (!D && o->get_basket() != nullptr && o->get_basket()->object_only && o->inherited_on() &&
        !made_again_when_read(o)) {
        fil_collect_object(o);
        return;
    }
    if ((!E && !D && S) || (named && !S && !F && !H) || (!D && !S && F && !H) || (E && !hidden && !R) ||
        (E && hidden && !creator->valid_on() && !R && !fut_cleanup))
        fil_collect_object(o);
    else if (!D && kept_by_caller(o))
        fil_collect_object(o);
}

// Collects every object a parameter tree names; resolved turns false when
// one of them lies nowhere (it cannot be referenced from the file) or an
// alternative is still open. The members of a container wait until its
// chain is done: the order in which objects are met is the order of their
// session records.
class Par_collector : public Dbm_par_visitor {
public:
    bool resolved = true;
    std::vector<Zor_par*> waiting;

    void visit_object(Zor_par* p, zor_node_rec*) override { collect_object(p); }
    void visit_value(Zor_par* p, zor_node_rec*) override { collect_value(p); }
    void collect_object(Zor_par* p)
    {
        Zor_object* o = p->get_object();
        if (o == nullptr)
            return;
        if (o->get_basket() == nullptr || dbm_reference_is_dangling(o->get_basket())) {
            resolved = false;
            return;
        }
        // Mostly an object collected already (a chain's points name the one
        // before): a set mark is one, whether or not marks are being cleared.
        if (!o->has_marker(fil_wc().marker))
            fil_collect_referenced_object(&o, nullptr);
    }
    void collect_value(Zor_par* p)
    {
        if (p->get_value() == nullptr)
            return;
        zor_node_rec* node = p->get_value()->get_node();
        if (cdl_node_is_udv_node(node))
            fil_store_definition(node);
        if (dbm_node_has_attribute(node, att_value_ref_object))
            p->get_value()->FIND_OBJECT(fil_collect_referenced_object, nullptr);
    }
    bool enter_sequence(Zor_par* p, zor_node_rec*) override { return wait(p); }
    bool enter_star(Zor_par* p, zor_node_rec*) override { return wait(p); }
    bool enter_alt(Zor_par*, zor_node_rec*) override
    {
        resolved = false;
        return false;
    }

private:
    bool wait(Zor_par* p)
    {
        waiting.push_back(dbm_par_members(p));
        return false;
    }
};

bool action_skipped_as_inherited(Zor_action* a)
{
    const Fil_write_context& wc = fil_wc();
    return a->inherited_on() && !(a->has_marker(wc.uda_marker) || wc.save_evaluated || wc.dissolved != nullptr);
}

// Marks an action for this file; collects what its parameters name. With
// products, the result and the deleted effects are collected too.
void treat_action(Zor_action* a, bool products)
{
    Fil_write_context& wc = fil_wc();
    if (a->has_marker(wc.marker))
        return;
    a->set_marker(wc.marker);
    a->set_flag(flag_action_treated, false);
    a->set_flag(flag_output_action, false);
    if (action_skipped_as_inherited(a))
        return;
    Par_collector ctx;
    for (Zor_par* p = a->get_pars(); p != nullptr; p = p->get_next()) {
        // The single kinds straight away, as the collector's visit takes them.
        switch (dbm_par_kind(p)) {
        case Dbm_par_kind::object:
        case Dbm_par_kind::any:
            ctx.collect_object(p);
            continue;
        case Dbm_par_kind::value:
            ctx.collect_value(p);
            continue;
        case Dbm_par_kind::enumeration:
            continue;
        default:
            break;
        }
        dbm_walk_par(p, ctx);
        while (!ctx.waiting.empty()) {
            Zor_par* chain = ctx.waiting.back();
            ctx.waiting.pop_back();
            dbm_walk_pars(chain, ctx);
        }
    }
    if (ctx.resolved) {
        if (products) {
            // Mostly the object whose collection treats its creator.
            if (Zor_object* r = a->select_result(); r != nullptr && !r->has_marker(wc.marker))
                fil_collect_object(r);
        }
        if (cdl_node_is_uda_node(a->get_node()))
            fil_store_definition(a->get_node());
        ++wc.action_count;
        // A copy: collecting an effect may change the action's list.
        if (products && !a->get_effects().empty())
            for (Zor_object* e : std::vector<Zor_object*>(a->get_effects()))
                if (!e->has_marker(wc.marker) && !e->get_flag(flag_hidden_effect) && e->deleted_on())
                    fil_collect_object(e);
    }
    a->set_flag(flag_output_action, ctx.resolved);
}

bool has_external_between(Zor_basket_rec* from, Zor_basket_rec* to)
{
    for (Zor_basket_rec* b = from; b != nullptr && b != to; ) {
        if (b->external)
            return true;
        Zor_object* owner = b->get_owner();
        b = owner != nullptr ? owner->get_basket() : nullptr;
    }
    return false;
}

void collect_now(Zor_object* o)
{
    Fil_write_context& wc = fil_wc();
    if (wc.inherited_only && !o->inherited_on())
        return;
    o->eval();
    if (cdl_node_is_udot_node(o->get_main_type()))
        fil_store_definition(o->get_main_type());
    o->set_marker(wc.marker);
    o->set_flag(flag_output_object, false);
    o->set_flag(flag_object_complete, false);
    if (o->get_flag(flag_user_type) || !made_again_when_read(o) || wc.save_evaluated || wc.dissolved != nullptr) {
        o->set_flag(flag_output_object, true);
        if (Zor_basket_rec* inner = o->get_user_rec(); inner != nullptr && inner->external)
            fil_store_external_layer(o);
        if (Zor_id* id = o->get_id())
            for (int i = 0; i < id->count; ++i)
                if (Zor_object* r = id->refs()[i].object)
                    fil_collect_referenced_object(&r, nullptr);
        if (o->get_flag(flag_user_attrib))
            if (Zor_attribute_manager* attribs = o->attribute_manager())
                if (const auto* entries = attribs->entries(o))
                    for (const Dbm_attrib_entry& e : std::vector<Dbm_attrib_entry>(*entries))
                        if (Zor_object* r = e.referenced)
                            fil_collect_referenced_object(&r, nullptr);
        if (dbm_node_has_attribute(o->get_main_type(), att_object_special_values))
            for (zor_node_rec* n = cdl_get_objvals_of_object(o->get_main_type()); n != nullptr; n = n->right) {
                if (dbm_node_has_attribute(n, att_objval_temporary))
                    continue;
                if (!dbm_node_has_attribute(cdl_get_ref_value_of_objval(n), att_value_ref_object))
                    continue;
                if (Zor_value* v = o->GET_OBJVAL(n))
                    v->FIND_OBJECT(fil_collect_referenced_object, nullptr);
            }
        // A user object's content holds the values of its properties: an
        // object that only such a value names would be missing from the
        // file, and the property would not read back.
        if (o->get_flag(flag_user_type))
            for (zor_node_rec* n = cdl_get_objvals_of_object(o->get_main_type()); n != nullptr; n = n->right)
                if (Zor_value* v = dbm_node_has_attribute(n, att_objval_temporary) ? nullptr : o->GET_OBJVAL(n);
                    v != nullptr && dbm_node_has_attribute(v->get_node(), att_value_ref_object))
                    v->FIND_OBJECT(fil_collect_referenced_object, nullptr);
    }
    if (o->get_user_rec() != nullptr && fil_nested_content_belongs(o))
        for (Zor_object* inner = o->get_user_rec()->first_object(); inner != nullptr;
             inner = Zor_basket_rec::next_object(inner))
            root_filter(inner);
    if (Zor_action* creator = o->get_is_created_by())
        treat_action(creator, true);
    // In a model file, an object written with its value keeps its
    // properties in it: they name objects by reference that no parameter
    // of its creator needs to name (the text height of a dimension);
    // missing from the file, the property would not read back. The same
    // holds for the model of a user definition (a balloon that stands for a
    // parameter has no creator in it). (A copy of part of a model keeps
    // referring to the source's objects.)
    if (o->get_flag(flag_output_object) && o->write_value_on() && fil_kind_keeps_property_objects()) {
        std::optional<Fil_type_facts> own;
        for (zor_node_rec* n : fil_type_facts(o->get_main_type(), own).object_properties) {
            Zor_object* named = nullptr;
            if (o->GET_PROPERTY(n, named))
                fil_collect_referenced_object(&named, nullptr);
        }
    }
    if (o->is_manipulated())
        for (Zor_object_par* victim : std::vector<Zor_object_par*>(o->get_is_manip_by())) {
            Zor_action* m = victim->get_owner();
            if (m == nullptr || m->has_marker(wc.marker))
                continue;
            if (m->inherited_on() && !wc.save_evaluated) {
                m->set_marker(wc.marker);
                m->set_flag(flag_action_treated, false);
                m->set_flag(flag_output_action, false);
                continue;
            }
            treat_action(m, false);
        }
    if (o->has_marker(wc.marker) && o->get_flag(flag_output_object)) {
        ++wc.object_count;
        fil_write_session_record(static_cast<int32_t>(o->get_unique_nr()));
    }
}

}  // namespace

zor_boolean fil_nested_content_belongs(Zor_object* o)
{
    const Fil_write_context& wc = fil_wc();
    Zor_basket_rec* inner = o->get_user_rec();
    if (inner == nullptr || !o->get_flag(flag_user_type) || inner->external)
        return false;
    if (wc.external_layer != nullptr) {
        Zor_basket_rec* layer = wc.external_layer->get_user_rec();
        if (o == wc.external_layer)
            return true;
        for (Zor_basket_rec* b = o->get_basket(); b != nullptr;) {
            if (b == layer)
                return true;
            if (b->external)
                return false;
            Zor_object* owner = b->get_owner();
            b = owner != nullptr ? owner->get_basket() : nullptr;
        }
        return false;
    }
    return !has_external_between(o->get_basket(), wc.basket);
}

void fil_collect_object(Zor_object* o)
{
    fil_keep_marks();
    Fil_write_context& wc = fil_wc();
    if (o == nullptr || o->has_marker(wc.marker) || o->first_eval_on())
        return;
    if (Zor_basket_rec* b = o->get_basket(); b != nullptr)
        if (Zor_object* owner = b->get_owner(); owner != nullptr && !owner->has_marker(wc.marker))
            fil_collect_object(owner);
    if (o->has_marker(wc.marker))
        return;
    Pass* pass = current_pass;
    if (pass != nullptr && pass->depth >= max_collect_depth) {
        pass->deferred.push_back(o);
        return;
    }
    if (pass != nullptr)
        ++pass->depth;
    collect_now(o);
    if (pass != nullptr)
        --pass->depth;
}

void fil_collect_referenced_object(Zor_object** reference, void*)
{
    fil_keep_marks();
    Zor_object* o = reference != nullptr ? *reference : nullptr;
    // Mostly an object collected already (the text properties every
    // dimension names): the collection below would end at once.
    if (o == nullptr || o->has_marker(fil_wc().marker))
        return;
    if (o->get_basket() == nullptr || dbm_reference_is_dangling(o->get_basket()))
        return;
    // Only what lies in the written basket or below it belongs into the
    // file; the object is collected with the owners above it (owners first).
    Zor_basket_rec* written = fil_wc().basket;
    int levels = 0;
    for (Zor_basket_rec* b = o->get_basket(); b != nullptr;) {
        if (b == written) {
            fil_collect_object(o);
            return;
        }
        Zor_object* owner = b->get_owner();
        if (owner == nullptr || ++levels > fil_max_basket_levels)
            return;
        if (fut_repair_model && owner->get_basket() == nullptr)
            return;
        b = owner->get_basket();
    }
}

void fil_collect_basket(Zor_basket_rec* basket, zor_node_rec* only_type, std::vector<Zor_object*>* order,
                        std::vector<int32_t>* numbers)
{
    if (basket == nullptr)
        return;
    fil_keep_marks();
    Pass pass;
    pass.known = dbm_alloc_marker();
    pass.dead = dbm_alloc_marker();
    Pass* saved = current_pass;
    current_pass = &pass;
    // With a list to fill, it starts as the basket's order, which the walk
    // then checks object by object (the pass may change the basket: from
    // the first difference on it is filled as the walk goes). While it
    // holds, the objects some places ahead are known without reading the
    // ones before them, and are asked for early.
    std::size_t listed = 0;
    if (order != nullptr) {
        const std::span<Zor_object* const> in_order = basket->objects_in_order();
        order->assign(in_order.begin(), in_order.end());
        listed = order->size();
    }
    std::size_t at = 0;
    for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o), ++at) {
        if (order == nullptr) {
            fil_prefetch_object(Zor_basket_rec::next_object(o));
        } else if (at < listed && (*order)[at] == o) {
            fil_prefetch_ahead(*order, at);
        } else {
            if (at < listed) {
                order->resize(at);
                listed = at;
            }
            fil_prefetch_object(Zor_basket_rec::next_object(o));
            order->push_back(o);
        }
        // Mostly a number of the session of the one before: nothing to add.
        if (numbers != nullptr && (o->get_id() != nullptr || numbers->empty() ||
                                   (static_cast<uint32_t>(numbers->back()) >> 16) != (o->get_unique_nr() >> 16)))
            fil_note_session_numbers(o, *numbers);
        if (only_type == nullptr || o->is_of_type(only_type))
            root_filter(o);
    }
    // The walk met fewer objects than the basket held at its start.
    if (order != nullptr && at < listed)
        order->resize(at);
    while (!pass.deferred.empty()) {
        Zor_object* o = pass.deferred.back();
        pass.deferred.pop_back();
        fil_collect_object(o);
    }
    current_pass = saved;
    dbm_release_marker(pass.known);
    dbm_release_marker(pass.dead);
}

zor_boolean fil_objects_are_basket(Zor_basket_rec* basket, const std::vector<Zor_object*>& objects)
{
    // Each object is looked at only once the one before it named it as the
    // next: an object the pass deleted is never read.
    Zor_object* expected = basket != nullptr ? basket->first_object() : nullptr;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (objects[i] != expected)
            return false;
        fil_prefetch_ahead(objects, i);
        expected = Zor_basket_rec::next_object(objects[i]);
    }
    return expected == nullptr;
}

// ---- optionals ----------------------------------------------------------------------------

namespace {
// The levels a file carries, most specific first.
std::vector<int> file_levels()
{
    const zor_node_rec* kind = fil_wc().kind;
    if (fil_kind_is(kind, "model"))
        return {dbm_optional_level_model};
    if (fil_kind_is(kind, "user_config"))
        return {dbm_optional_level_model, dbm_optional_level_user};
    if (fil_kind_is(kind, "system_config"))
        return {dbm_optional_level_model, dbm_optional_level_user, dbm_optional_level_system};
    return {};
}

struct Optional_found {
    Zor_object* object = nullptr;
    Zor_value* value = nullptr;
    zor_node_rec* field = nullptr;
    bool set() const { return object != nullptr || value != nullptr || field != nullptr; }
};

Optional_found effective_optional(zor_node_rec* node)
{
    Optional_found found;
    Zor_basket_rec* model = fil_wc().basket;
    for (int level : file_levels()) {
        switch (node->typ) {
        case appl_ref_object_of_par:
        case appl_any_of_par:
            found.object = dbm_find_optional_object(level, node, model);
            break;
        case appl_ref_value_of_par:
            found.value = dbm_find_optional_value(level, node, model);
            break;
        case appl_ref_enum_of_par:
            found.field = dbm_find_optional_enum(level, node, model);
            break;
        default:
            break;
        }
        if (found.set())
            break;
    }
    return found;
}

// Calls `visit` for every parameter node of every object and action node,
// in schema order; an object's properties are not looked into.
template <class F>
class Par_node_lister : public Dbm_par_visitor {
public:
    Par_node_lister(F& visit, bool descend) : visit_(visit), descend_(descend) {}
    void visit_object(Zor_par*, zor_node_rec* n) override { visit_(n); }
    void visit_value(Zor_par*, zor_node_rec* n) override { visit_(n); }
    void visit_enum(Zor_par*, zor_node_rec* n) override { visit_(n); }
    void visit_other(Zor_par*, zor_node_rec* n) override { visit_(n); }
    bool enter_sequence(Zor_par*, zor_node_rec* n) override { return enter(n); }
    bool enter_star(Zor_par*, zor_node_rec* n) override { return enter(n); }
    bool enter_alt(Zor_par*, zor_node_rec* n) override { return enter(n); }

private:
    bool enter(zor_node_rec* n)
    {
        visit_(n);
        return descend_;
    }
    F& visit_;
    bool descend_;
};

template <class F>
void for_each_par_node(F&& visit)
{
    Par_node_lister<F> properties(visit, false);
    for (zor_node_rec* object : cdl_configuration_list(1))
        dbm_walk_schema_pars(cdl_get_properties_of_object(object), properties);
    Par_node_lister<F> parameters(visit, true);
    for (zor_node_rec* action : cdl_configuration_list(4))
        dbm_walk_schema_pars(cdl_get_pars_of_action(action), parameters);
}
}  // namespace

void fil_collect_optionals()
{
    for_each_par_node([](zor_node_rec* node) {
        if (node->typ != appl_ref_object_of_par && node->typ != appl_any_of_par && node->typ != appl_ref_value_of_par)
            return;
        Optional_found found = effective_optional(node);
        if (found.object != nullptr) {
            fil_collect_referenced_object(&found.object, nullptr);
        } else if (found.value != nullptr) {
            if (dbm_node_has_attribute(found.value->get_node(), att_value_ref_object))
                found.value->FIND_OBJECT(fil_collect_referenced_object, nullptr);
        }
    });
}

void fil_write_optional(zor_node_rec* node, zor_node_rec* kind)
{
    if (node == nullptr)
        return;
    Fil_write_context& wc = fil_wc();
    zor_node_rec* saved = wc.kind;
    wc.kind = kind;
    Optional_found found = effective_optional(node);
    wc.kind = saved;
    if (!found.set())
        return;
    const bool marked = (static_cast<uint32_t>(node->number) & fil_marked) != 0;
    fil_write_node_number(node->number, fil_tag(fil_code_number));
    if (found.object != nullptr || node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par) {
        if (marked)
            wc.buffer->put_int(static_cast<int32_t>(fil_tag(fil_code_reference)));
        fil_write_object_reference(found.object);
    } else if (found.value != nullptr) {
        if (marked)
            wc.buffer->put_int(static_cast<int32_t>(fil_tag(fil_code_value)));
        fil_write_value(found.value, found.value->get_node(), fil_tag(fil_code_value), &dbm_read_write_for_optional);
    } else {
        if (marked)
            wc.buffer->put_int(static_cast<int32_t>(fil_tag(fil_code_enum)));
        wc.buffer->put_int(static_cast<int32_t>(fil_tag(fil_code_enum) | (static_cast<uint32_t>(found.field->number) & fil_low28)));
    }
    // A saved configuration now carries the optional: the more specific
    // levels below it give theirs up.
    const bool system = fil_kind_is(kind, "system_config");
    if (!system && !fil_kind_is(kind, "user_config"))
        return;
    if (found.object != nullptr) {
        if (system)
            dbm_set_user_cfg_optional_object_off(node);
        dbm_set_model_optional_object_off(node, wc.basket);
    } else if (found.value != nullptr) {
        if (system)
            dbm_set_user_cfg_optional_value_off(node);
        dbm_set_model_optional_value_off(node, wc.basket);
    } else {
        if (system)
            dbm_set_user_cfg_optional_enum_off(node);
        dbm_set_model_optional_enum_off(node, wc.basket);
    }
}

void fil_write_optionals()
{
    zor_node_rec* kind = fil_wc().kind;
    for_each_par_node([kind](zor_node_rec* node) {
        if (node->typ == appl_ref_object_of_par || node->typ == appl_any_of_par ||
            node->typ == appl_ref_value_of_par || node->typ == appl_ref_enum_of_par)
            fil_write_optional(node, kind);
    });
}
