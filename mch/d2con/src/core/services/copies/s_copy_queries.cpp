/*
 * Answers questions about copies from the actions that made them: whether an object is a copy, of
 * what, under which number, and which parameters hold the sources. The answers rest on the
 * creating action's node and on the object's id, whose first reference is the source and whose
 * semantic number is the copy number. A second group of functions gathers the variable rules an
 * object depends on and searches their texts for the names of the current copy. No state is kept
 * between calls.
 */
#include "d2con_core/s_copy_queries.h"

#include "d2con_core/s_application.h"
#include "d2con_schema/d2con_nodes_actions_inrect.h"
#include "d2con_schema/d2con_nodes_actions_variable.h"

#include "basic_records/v_dreal.h"
#include "basic_records/v_dynstring.h"
#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_number.h"

#include "dbm/zor_action.h"
#include "dbm/zor_group.h"
#include "dbm/zor_id.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Accepts a null action, and so do the predicates and node lookups built on it.
zor_node_rec* node_of(const Zor_action* action)
{
    return action != nullptr ? action->get_node() : nullptr;
}

// Yields a printable text in every case, because the result goes into %s of the error messages.
const char* type_name(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    return node != nullptr && node->name != nullptr ? node->name : "NULL";
}

// A copy is created with its source as the single reference of its id, so the first reference
// leads back to it. Null when there is no id or it has no references.
const Zor_object* source_key(const Zor_object* object)
{
    const Zor_id* id = object->get_id();
    return id != nullptr && id->count > 0 ? id->refs()[0].object : nullptr;
}

}  // namespace

bool d2con_is_group_copy_action(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    return node != nullptr && (node == &n_d2con_group_copy || node == &n_d2con_group_copymirror);
}

bool d2con_is_user_copy_action(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    return node != nullptr && (node == &n_d2con_user_copyuser || node == &n_d2con_user_mirroruser);
}

bool d2con_is_group_copy_effect(const Zor_object* object)
{
    return object != nullptr && object->is_effect() && d2con_is_group_copy_action(object->get_is_created_by());
}

bool d2con_is_user_copy_result(const Zor_object* object)
{
    return object != nullptr && d2con_is_user_copy_action(object->get_is_created_by());
}

int d2con_group_copy_number(const Zor_object* object)
{
    // -1 stands for an object that is no group copy or has no id. In d2con_compare_copy_numbers
    // such objects therefore sort before copies numbered from 0 or 1.
    if (!d2con_is_group_copy_effect(object) || object->get_id() == nullptr)
        return -1;
    return object->get_id()->semantic_nr;
}

// Without follow the result is the direct source, with follow the object at the start of the
// chain. If B is a copy of A and C a copy of B, C gives B without follow and A with it.
Zor_object* d2con_group_copy_source(const Zor_object* object, bool follow)
{
    if (!d2con_is_group_copy_effect(object))
        return nullptr;
    const Zor_object* source = source_key(object);
    // A chain of copies ends; a key that names its own copy would not.
    for (int guard = 0; follow && source != nullptr && d2con_is_group_copy_effect(source) && guard < 65536; ++guard)
        source = source_key(source);
    return const_cast<Zor_object*>(source);
}

// Has the signature qsort expects: the arguments point to elements that are themselves object
// pointers. Comparing instead of subtracting keeps extreme numbers from overflowing.
int d2con_compare_copy_numbers(const void* a, const void* b)
{
    const int first = d2con_group_copy_number(*static_cast<Zor_object* const*>(a));
    const int second = d2con_group_copy_number(*static_cast<Zor_object* const*>(b));
    return first > second ? 1 : first < second ? -1 : 0;
}

zor_node_rec* d2con_group_copy_n_node(const Zor_action* action)
{
    // A mirror has no parameter for the number of copies, so it gives null just as an unrelated
    // action does.
    return node_of(action) == &n_d2con_group_copy ? &n_d2con_group_copy_n : nullptr;
}

zor_node_rec* d2con_group_copy_star_node(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    if (node == nullptr)
        return nullptr;
    if (node == &n_d2con_group_copy)
        return &n_d2con_group_copy_st;
    return node == &n_d2con_group_copymirror ? &n_d2con_group_copymirror_st : nullptr;
}

zor_node_rec* d2con_group_copy_user_node(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    if (node == nullptr)
        return nullptr;
    if (node == &n_d2con_group_copy)
        return &n_d2con_group_copy_st_set_usr;
    return node == &n_d2con_group_copymirror ? &n_d2con_group_copymirror_st_set_usr : nullptr;
}

zor_node_rec* d2con_user_copy_source_node(const Zor_action* action)
{
    zor_node_rec* node = node_of(action);
    if (node == nullptr)
        return nullptr;
    if (node == &n_d2con_user_copyuser)
        return &n_d2con_user_copyuser_u;
    return node == &n_d2con_user_mirroruser ? &n_d2con_user_mirroruser_u : nullptr;
}

Zor_par* d2con_group_copy_get_star_par(const Zor_action* action)
{
    zor_node_rec* star = d2con_group_copy_star_node(action);
    // A null action has no star node, so the test on star also keeps find_par from being called on
    // null.
    return star != nullptr ? action->find_par(star) : nullptr;
}

void d2con_group_copy_get_star_node(Zor_action* action, Zor_group_rec* group)
{
    // The group is emptied before the arguments and the action are checked, so after an error the
    // caller finds an empty group and no leftovers.
    if (group != nullptr)
        group->clear();
    if (action == nullptr || group == nullptr) {
        mes_printf("ERROR: wrong usage of function d2con_group_copy_get_star_node\n");
        return;
    }
    if (d2con_is_group_copy_action(action)) {
        // The cast of a null parameter is null again, so an action without its list leaves the
        // group empty and reports nothing.
        auto* star = dynamic_cast<Zor_star*>(d2con_group_copy_get_star_par(action));
        for (Zor_par* e = star != nullptr ? star->first() : nullptr; e != nullptr; e = e->get_next())
            if (e->is_set() && e->get_object() != nullptr)
                group->store_object(e->get_object(), true);
        return;
    }
    if (d2con_is_user_copy_action(action)) {
        // A user copy has one source parameter instead of a list, so the group receives at most
        // one object.
        Zor_par* u = action->find_par(d2con_user_copy_source_node(action));
        if (u != nullptr && u->is_set() && u->get_object() != nullptr)
            group->store_object(u->get_object(), true);
        return;
    }
    mes_printf("ERROR: d2con_group_copy_get_star_node - action '%s' is no group_copy action\n", type_name(action));
}

// Collects direct copies only: a copy of a copy names its own source and is left out. A null
// source gives an empty list without a message, while an action of another kind is reported.
std::vector<Zor_object*> d2con_group_copy_get_copies(Zor_object* source, Zor_action* action)
{
    std::vector<Zor_object*> copies;
    if (!d2con_is_group_copy_action(action)) {
        mes_printf("ERROR: d2con_group_copy_get_copies - '%s' is no copy action\n", type_name(action));
        return copies;
    }
    for (Zor_object* effect : action->get_effects())
        if (effect != nullptr && source != nullptr && source_key(effect) == source)
            copies.push_back(effect);
    // The comparison expects pointers to the elements, hence the addresses of a and b. The stable
    // sort keeps effects with equal numbers in the order the action lists them.
    std::stable_sort(copies.begin(), copies.end(),
                     [](Zor_object* a, Zor_object* b) { return d2con_compare_copy_numbers(&a, &b) < 0; });
    return copies;
}

int d2con_group_copy_get_number_of_copies(Zor_object* object)
{
    if (!d2con_is_group_copy_effect(object)) {
        const char* name = object != nullptr ? object->get_name() : nullptr;
        if (name == nullptr && object != nullptr && object->get_main_type() != nullptr)
            name = object->get_main_type()->name;
        mes_printf("ERROR: d2con_group_copy_get_number_of_copies - obj '%s' must be group_copy effect\n",
                   name != nullptr ? name : "NULL");
        return -1;
    }
    Zor_action* action = object->get_is_created_by();
    // Past the effect check the action is a group copy or a mirror, and a mirror makes exactly one
    // copy.
    if (action->get_node() != &n_d2con_group_copy)
        return 1;
    const Basic_dreal* n = zor_par_record<D23bs_number>(action, &n_d2con_group_copy_n);
    // A missing or non-finite number counts as one copy.
    if (n == nullptr || !std::isfinite(n->data))
        return 1;
    // Converting a double outside the range of int is undefined, so the value is clamped first.
    // The fraction is cut off towards zero: 3.7 becomes 3.
    return static_cast<int>(std::trunc(std::clamp(n->data, -2147483648.0, 2147483647.0)));
}

bool d2con_group_copy_check_user_par(Zor_object* object)
{
    // Layers are refused with a warning to the user; a null object passes.
    if (object == nullptr || !object->is_layer())
        return true;
    const std::string layer = mes_translate_message(d2con_application(), 86, MES_LABEL, " Layer ");
    mes_report_error(d2con_application(), 140, MES_WARNING, "Objecttype %s not allowed", layer.c_str());
    return false;
}

bool d2con_mentions_current_copy(const char* text)
{
    if (text == nullptr || *text == '\0')
        return false;
    static constexpr const char* names[] = {"current_copy_number", "current_copy_max_number", "current_copy_length",
                                            "current_copy_angle_abs", "current_copy_angle_rel"};
    // This is a plain substring search, so a longer identifier such as my_current_copy_number_2
    // counts as a mention too.
    return std::any_of(std::begin(names), std::end(names),
                       [text](const char* name) { return std::strstr(text, name) != nullptr; });
}

const char* d2con_variable_rule_text(Zor_object* object)
{
    Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    // Null says that no variable rule made the object; d2con_mentions_current_copy takes null as a
    // text without mentions.
    if (creator == nullptr || creator->get_node() != &n_d2con_variable_rule)
        return nullptr;
    const Basic_dynstring* text = zor_par_record<D23bs_blstring>(creator, &n_d2con_variable_rule_rule);
    return text != nullptr ? text->data.content() : nullptr;
}

void d2con_collect_variable_rules(Zor_object* object, Zor_group_rec* group)
{
    if (group == nullptr)
        return;
    // Cleared before the object is looked at, so a null object or one without a creator leaves an
    // empty group.
    group->clear();
    if (object == nullptr || object->get_is_created_by() == nullptr)
        return;
    auto by_rule = [](const Zor_object* o) {
        return o->get_is_created_by() != nullptr && o->get_is_created_by()->get_node() == &n_d2con_variable_rule;
    };
    if (by_rule(object))
        group->store_object(object, true);
    Zor_group_rec inputs;
    inputs.collect_ancestors_of_object(object);
    // The object itself was stored above if it qualifies, so it is skipped here should the
    // ancestors contain it.
    for (int i = 0; i < inputs.count(); ++i)
        if (Zor_object* o = inputs.at(i); o != nullptr && o != object && by_rule(o))
            group->store_object(o, true);
}

// Indirect use counts as well: if x follows the rule y + 1 and y the rule current_copy_number * 2,
// x depends on the copy through its ancestor y.
bool d2con_depends_on_current_copy(Zor_object* object)
{
    Zor_group_rec rules;
    d2con_collect_variable_rules(object, &rules);
    for (int i = 0; i < rules.count(); ++i)
        if (d2con_mentions_current_copy(d2con_variable_rule_text(rules.at(i))))
            return true;
    return false;
}
