/*
 * Decides whether an element may join the parameter section of a user definition, and does the
 * work around that decision: clearing away what a chosen object was built from, releasing
 * parameter objects, and gathering the definitions that a definition or an object uses. The main
 * check tests the element by itself, then compares it in both directions with the elements already
 * in the section, puts conflicts to the user, and deletes construction inputs as its last step.
 * The gathering functions share one Collection through a mutual recursion between definitions and
 * their baskets. Section elements are reached from the section node's right neighbour onward.
 */
#include "basic_core/s_ud_checks.h"


#include "basic_core/s_display.h"
#include "basic_core/s_ud_dialog.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_uda_rec.h"
#include "basic_core/v_udot_rec.h"
#include "basic_core/v_ud_definition.h"

#include "basic_records/v_pattern.h"
#include "basic_schema/basic_nodes_objects.h"
#include "commands/s_ud_state.h"
#include "dbm/cdl_schema.h"
#include "dbm/dbm_journal_off.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <algorithm>

#include <unordered_set>
#include <utility>
#include <vector>

namespace {
void refuse(int number, const char* text)
{
    mes_report_error(basic_application(), number, MES_WARNING, text);
}

// Whether the object lies in the basket, directly or inside objects that
// lie there.
bool lies_in(const Zor_object* object, const Zor_basket_rec* master)
{
    // Climbs from the object to its basket and on to the object owning that basket. An object
    // inside two nested user objects of the master is found in the third round. A null object, an
    // object without a basket, or a basket without an owner ends the climb with false.
    for (const Zor_object* o = object; o != nullptr;) {
        Zor_basket_rec* b = o->get_basket();
        if (b == nullptr)
            return false;
        if (b == master)
            return true;
        o = b->get_owner();
    }
    return false;
}

bool direct_parameter(const Zor_par* par, Zor_par* first)
{
    // Follows the next links only, so a parameter sitting below a listed one is not found;
    // basic_ud_check_par refuses an element on that ground.
    for (Zor_par* p = first; p != nullptr; p = p->get_next())
        if (p == par)
            return true;
    return false;
}
}  // namespace

namespace {
// The object a description's element holds: kinds 1 and 2 their object,
// kind 3 its parameter's object.
Zor_object* held_object(const prop_or_par_info_rec* d)
{
    // An object property and an action parameter both answer their parameter's object; d->object
    // is only the fallback when they have no parameter. Null means the element holds no object to
    // compare.
    switch (d->kind) {
    case prop_or_par_obj: return d->object;
    case prop_or_par_obj_prop:
    case prop_or_par_act_par: return d->par != nullptr ? d->par->get_object() : d->object;
    default: return nullptr;
    }
}

bool visible(const Zor_object* o)
{
    return o != nullptr && dbm_node_has_attribute(o->get_main_type(), att_object_drawable) && !o->deleted_on();
}

struct Pair_message {
    int number;
    const char* text;
};
// By direction (the selected element depends on the earlier one, or the
// other way), property or parameter, and whether the highlighted object is
// visible.
const Pair_message pair_messages[2][2][2] = {
    {{{2, "The selected property is dependent of one of the previous properties [Continue]"},
      {1, "The selected property is dependent of the highlighted object\nThe highlighted object is used to define one "
          "of the previous properties [Continue]"}},
     {{6, "The selected parameter is dependent of one of the previous parameters [Continue]"},
      {5, "The selected parameter is dependent of the highlighted object\nThe highlighted object is used to define one "
          "of the previous parameters [Continue]"}}},
    {{{4, "One of the previous properties is dependent of the selected property [Continue]"},
      {3, "The highlighted object is dependent of the selected property\nThe highlighted object is used to define one "
          "of the previous properties [Continue]"}},
     {{8, "One of the previous parameters is dependent of the selected parameter [Continue]"},
      {7, "The highlighted object is dependent of the selected parameter\nThe highlighted object is used to define one "
          "of the previous parameters [Continue]"}}},
};

// A conflict is let through when the user answers its message with
// "Continue"; the earlier element's object is shown meanwhile.
bool ask_about(Zor_object* conflict, Zor_object* selected, bool earlier_depends, bool property)
{
    Basic_ud_dialog_interface& dialog = basic_ud_dialog();
    // The three indexes are direction, property or parameter, and visibility. A selected property
    // that depends on a visible earlier object gives [0][0][1], message 1; an earlier parameter
    // that depends on the selected one through an object not visible gives [1][1][0], message 8.
    const Pair_message& m = pair_messages[earlier_depends ? 1 : 0][property ? 0 : 1][visible(conflict) ? 1 : 0];
    // The highlight moves from the selected object to the conflicting one for the question and
    // moves back whatever the answer, so both outcomes leave the selected object highlighted.
    dialog.highlight(selected, false);
    dialog.highlight(conflict, true);
    const int answer = dialog.choice(m.number, m.text, nullptr);
    dialog.highlight(conflict, false);
    dialog.highlight(selected, true);
    return answer == 0;
}

// The object of an earlier element that the candidate conflicts with.
Zor_object* conflict_with(Zor_object* candidate, const prop_or_par_info_rec* existing)
{
    // Null means no conflict. Otherwise the answer is the object to highlight, which is the
    // candidate itself when the earlier element already uses it as its parameter's object or its
    // action's result.
    switch (existing->kind) {
    case prop_or_par_obj:
        return dbm_object_depends_on(candidate, existing->object) ? existing->object : nullptr;
    case prop_or_par_obj_prop:
        if (existing->par != nullptr && existing->par->get_object() == candidate)
            return candidate;
        // Local evaluation lifts only the dependency test; choosing the very object the property
        // belongs to is a conflict in either case.
        if (candidate == existing->object ||
            (!dbm_node_has_attribute(existing->node, att_par_local_evaluation) &&
             dbm_object_depends_on(candidate, existing->object)))
            return existing->object;
        return nullptr;
    case prop_or_par_act_par: {
        if (existing->par != nullptr && existing->par->get_object() == candidate)
            return candidate;
        if (existing->action != nullptr && existing->action->select_result() == candidate)
            return candidate;
        // The call may name the object that stands in the way. When it names none, the candidate
        // is answered instead, because a null here would read as "no conflict".
        Zor_object* refused = nullptr;
        if (existing->action != nullptr && !dbm_node_has_attribute(existing->node, att_par_local_evaluation) &&
            !dbm_par_allowed_for_action(existing->action, candidate, &refused))
            return refused != nullptr ? refused : candidate;
        return nullptr;
    }
    default:
        return nullptr;
    }
}
}  // namespace

// True means the pair may coexist, either because nothing conflicts or because the user continued.
// An earlier element of kind prop_or_par_no fails at once, without a question. The direction flag
// only selects the message, and it is inverted on the way to ask_about.
bool basic_ud_check_dependency(Zor_object* candidate, const prop_or_par_info_rec* existing, bool selected_depends,
                               bool property)
{
    if (existing->kind == prop_or_par_no)
        return false;
    Zor_object* conflict = conflict_with(candidate, existing);
    return conflict == nullptr || ask_about(conflict, candidate, !selected_depends, property);
}

bool basic_ud_check_reverse(const prop_or_par_info_rec* added, const prop_or_par_info_rec* existing, bool property)
{
    if (existing->kind == prop_or_par_no)
        return false;
    // Relies on the order of the kinds: those from prop_or_par_node upward describe classes or
    // parameter structures, not a chosen object, so there is nothing that could depend on the
    // added element.
    if (existing->kind >= prop_or_par_node)
        return true;
    Zor_object* earlier = held_object(existing);
    if (earlier == nullptr)
        return true;
    // The roles are swapped here: the earlier element's object is the candidate and the added
    // description is what it is tested against. This finds the conflicts that the forward check
    // cannot see.
    Zor_object* conflict = conflict_with(earlier, added);
    return conflict == nullptr || ask_about(conflict, earlier, true, property);
}

void basic_ud_visible_input(Zor_object* object, zor_boolean* flag)
{
    // The flag is only ever raised, so a caller can start it at false and run a whole list of
    // objects through it.
    if (visible(object))
        *flag = true;
}

void basic_ud_delete_input(Zor_object* object)
{
    if (object == nullptr || object->deleted_on())
        return;
    // Marking comes last because a marked object is turned away at the top: anything left undone
    // by then would not be made up by a second call.
    object->set_flag(flag_del_by_close_def, true);
    basic_display().remove_graphics(object);
    object->set_deleted();
}

namespace {
// The objects the candidate was built from: the objects of its creating
// action's parameters, and theirs, once each, in the order of a walk that
// takes each input's own inputs before the next parameter. The walk keeps
// its own stack: a model's chain of constructions can be long.
Zor_par* first_par(const Zor_object* object)
{
    Zor_action* creator = object != nullptr ? object->get_is_created_by() : nullptr;
    return creator != nullptr ? creator->get_pars() : nullptr;
}

// The objects the object's values name (the world a point lies in): the
// object keeps them when its construction goes, so they and what they are
// built from are no inputs to delete.
std::unordered_set<Zor_object*> named_by_values(Zor_object* object)
{
    std::unordered_set<Zor_object*> named;
    // Temporary object values are passed over, and only values whose node has att_value_ref_object
    // are asked for the objects they name.
    for (zor_node_rec* n = cdl_get_objvals_of_object(object->get_main_type()); n != nullptr; n = n->right)
        if (Zor_value* v = dbm_node_has_attribute(n, att_objval_temporary) ? nullptr : object->GET_OBJVAL(n);
            v != nullptr && dbm_node_has_attribute(v->get_node(), att_value_ref_object))
            v->FIND_OBJECT([](Zor_object** o, void* d) {
                // The callback can capture nothing, so the set reaches it through the untyped data
                // pointer.
                if (o != nullptr && *o != nullptr)
                    static_cast<std::unordered_set<Zor_object*>*>(d)->insert(*o);
            }, &named);
    return named;
}

void collect_inputs(Zor_object* object, std::vector<Zor_object*>* inputs)
{
    // Seeding the set with the named objects makes the walk treat them as already met: they are
    // neither reported nor entered.
    std::unordered_set<Zor_object*> seen = named_by_values(object);
    // Each entry pairs an object with the next parameter to look at. For an object made from A and
    // B, where A was made from C, the result is A, C, B.
    std::vector<std::pair<Zor_object*, Zor_par*>> open{{object, first_par(object)}};
    while (!open.empty()) {
        auto& [owner, next] = open.back();
        if (next == nullptr) {
            open.pop_back();
            continue;
        }
        Zor_par* p = next;
        // The entry must be advanced before emplace_back below: owner and next refer into the
        // vector, and its growth can move the entries and leave both references dangling.
        next = p->get_next();
        Zor_object* input = p->get_object();
        if (input == nullptr || input == owner || !seen.insert(input).second)
            continue;
        inputs->push_back(input);
        open.emplace_back(input, first_par(input));
    }
}
}  // namespace

// Answers whether d may be added to def; neither pointer may be null. A false result can mean a
// refusal already reported, a question the user declined, or an unknown kind. Every test comes
// before the deletion at the end, so a false result leaves the construction inputs undeleted.
bool basic_ud_check_par(prop_or_par_info_rec* d, Basic_ud_definition* def)
{
    const bool property = !def->is_uda();
    if (d->object != nullptr && !lies_in(d->object, def->basket)) {
        if (property)
            refuse(15, "Property not in Master Layer");
        else
            refuse(25, "Parameter not in Master Layer");
        return false;
    }
    Zor_object* candidate = nullptr;
    switch (d->kind) {
    case prop_or_par_obj:
        candidate = d->object;
        break;
    case prop_or_par_obj_prop:
    case prop_or_par_act_par:
        if (d->kind == prop_or_par_act_par && d->node != nullptr && d->node->typ == appl_alt_of_par) {
            if (property)
                refuse(42, "'alt' property not possible");
            else
                refuse(43, "'alt' parameter not possible");
            return false;
        }
        // The list searched is the action's own parameters for an action parameter, and what the
        // object's master action yields for an object property. If the list or the parameter is
        // null the test is skipped, not failed.
        if (Zor_par* first = d->kind == prop_or_par_act_par
                                 ? (d->action != nullptr ? d->action->get_pars() : nullptr)
                                 : (d->object != nullptr ? d->object->get_master_action() : nullptr);
            first != nullptr && d->par != nullptr && !direct_parameter(d->par, first)) {
            if (property)
                refuse(16, "'star' or 'seq' property not possible");
            else
                refuse(28, "'star' or 'seq' parameter not possible");
            return false;
        }
        candidate = d->par != nullptr ? d->par->get_object() : nullptr;
        break;
    case prop_or_par_node:
    case prop_or_par_seq:
    case prop_or_par_alt:
    case prop_or_par_star:
        // These kinds carry no object, so they skip all pair checks: a user action accepts them
        // and any other definition refuses them.
        return !property;
    default:
        return false;
    }
    // Without an object there is nothing to depend on and nothing to delete, so the element
    // passes.
    if (candidate == nullptr)
        return true;
    // Both directions are tested for each earlier element, and each test asks at most one
    // question: three earlier elements can lead to six. The first refusal ends the loop.
    zor_node_rec* section = def->par_section();
    for (zor_node_rec* p = section != nullptr ? section->right : nullptr; p != nullptr; p = p->right)
        if (prop_or_par_info_rec* existing = basic_ud_description_of(p))
            if (!basic_ud_check_dependency(candidate, existing, true, property) ||
                !basic_ud_check_reverse(d, existing, property))
                return false;
    if (property)
        if (auto* udot = dynamic_cast<Basic_udot_rec*>(def)) {
            // A type still being made has no base element yet: it will
            // derive from the type chosen as its master, or from "user".
            zor_node_rec* base = udot->base_type();
            if (base == nullptr)
                base = basic_ud_mode().master_source_udot != nullptr ? basic_ud_mode().master_source_udot
                                                                     : &n_basic_user;
            if (!udot->check_inherited(base, candidate, d))
                return false;
        }
    std::vector<Zor_object*> inputs;
    collect_inputs(candidate, &inputs);
    zor_boolean any_visible = false;
    for (Zor_object* o : inputs)
        basic_ud_visible_input(o, &any_visible);
    // One visible input is enough to ask, and the question then covers the whole list. When none
    // is visible, the inputs are deleted without a question.
    if (any_visible) {
        Basic_ud_dialog_interface& dialog = basic_ud_dialog();
        for (Zor_object* o : inputs)
            dialog.highlight(o, true);
        const int answer = dialog.choice(11, "All these objects will be deleted. Continue ? [Yes] [No]", nullptr);
        for (Zor_object* o : inputs)
            dialog.highlight(o, false);
        // Done before the answer is looked at, so the candidate is highlighted after a refusal as
        // well.
        dialog.highlight(candidate, true);
        if (answer != 0)
            return false;
    }
    for (Zor_object* o : inputs)
        basic_ud_delete_input(o);
    return true;
}

// Frees the objects that parameters refer to from their constructions and deletes the inputs those
// were built from, sparing inputs that are parameters themselves. A null definition or one without
// a section is left alone.
void basic_ud_release_parameter_objects(Basic_ud_definition* definition)
{
    zor_node_rec* section = definition != nullptr ? definition->par_section() : nullptr;
    if (section == nullptr)
        return;
    // Part of the command that defines or aborts: its replay releases the
    // same objects again. Journalled, the release (a point made free is
    // "redefine"d) would run before that command and leave the replay
    // nothing to release, so the objects it deletes would stay.
    const Dbm_journal_off journal;
    // Stricter than held_object: a property or action parameter without its parameter answers null
    // here and does not fall back to d->object.
    const auto parameter_object = [](const prop_or_par_info_rec* d) -> Zor_object* {
        if (d != nullptr && d->kind == prop_or_par_obj)
            return d->object;
        if (d != nullptr && (d->kind == prop_or_par_obj_prop || d->kind == prop_or_par_act_par) && d->par != nullptr)
            return d->par->get_object();
        return nullptr;
    };
    // Results of actions that have one of their object parameters in the section. Their own
    // actions are not freed below, since a description still points at such an action.
    std::unordered_set<Zor_object*> kept;
    // An input that another input was built from stays: it is a parameter
    // of its own (a program's definition is made without the questions
    // that would have taken it out), and deleting it would lose its
    // argument.
    std::unordered_set<Zor_object*> parameters;
    // This pass has to finish before anything is deleted. If the third element's object is an
    // input of the first one's, a single pass would delete it before learning that it is a
    // parameter.
    for (zor_node_rec* p = section->right; p != nullptr; p = p->right) {
        const prop_or_par_info_rec* d = basic_ud_description_of(p);
        if (d != nullptr && d->kind == prop_or_par_act_par && d->par != nullptr && d->par->is_objectpar() &&
            d->action != nullptr && d->action->select_result() != nullptr)
            kept.insert(d->action->select_result());
        if (Zor_object* object = parameter_object(d))
            parameters.insert(object);
    }
    for (zor_node_rec* p = section->right; p != nullptr; p = p->right) {
        Zor_object* object = parameter_object(basic_ud_description_of(p));
        if (object == nullptr || object->get_is_created_by() == nullptr)
            continue;
        std::vector<Zor_object*> inputs;
        // Inputs are gathered before the object's actions are freed, because the walk starts from
        // the creating action's parameters.
        collect_inputs(object, &inputs);
        for (Zor_object* input : inputs)
            if (parameters.count(input) == 0)
                basic_ud_delete_input(input);
        if (kept.count(object) == 0)
            dbm_free_object_actions(object, false);
    }
}

namespace {
// The visited list stops cycles and repeated walks, while result belongs to the caller and may
// already have entries. Those are not appended twice, but being in result does not keep a
// definition from being walked.
struct Collection {
    std::vector<zor_node_rec*> visited;
    std::vector<zor_node_rec*>* result;
};

void collect(zor_node_rec* definition, Collection& c);

void append_once(zor_node_rec* node, Collection& c)
{
    if (std::find(c.result->begin(), c.result->end(), node) == c.result->end())
        c.result->push_back(node);
}

// Appending after the descent puts a definition behind what it uses: if A uses B and B uses C,
// starting at A gives C, B. Within a cycle this order cannot hold, since a visited definition is
// appended without a new descent.
void collect_and_append(zor_node_rec* node, Collection& c)
{
    collect(node, c);
    append_once(node, c);
}

// The definitions a basket uses, in the layers and user objects inside it
// too (a stack of its own: nesting read from a file has no bound).
void collect_basket(Zor_basket_rec* top, Collection& c)
{
    std::vector<Zor_basket_rec*> baskets;
    std::vector<Zor_basket_rec*> seen;
    if (top != nullptr)
        baskets.push_back(top);
    while (!baskets.empty()) {
        Zor_basket_rec* basket = baskets.back();
        baskets.pop_back();
        // The test is made on taking a basket out, as the same basket can be pushed more than once
        // before its turn comes.
        if (std::find(seen.begin(), seen.end(), basket) != seen.end())
            continue;
        seen.push_back(basket);
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            // An object of a user-defined type contributes its type, whose own basket is walked by
            // collect. Only other user objects have their baskets opened here.
            if (cdl_node_is_udot_node(o->get_main_type()))
                collect_and_append(o->get_main_type(), c);
            else if (o->get_flag(flag_user_type) && o->get_user_rec() != nullptr)
                baskets.push_back(o->get_user_rec());
        }
        for (Zor_action* a = basket->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
            if (cdl_node_is_uda_node(a->get_node()))
                collect_and_append(a->get_node(), c);
    }
}

void collect(zor_node_rec* definition, Collection& c)
{
    if (definition == nullptr ||
        std::find(c.visited.begin(), c.visited.end(), definition) != c.visited.end())
        return;
    // Marked before the descent, so a definition that leads back to itself ends the recursion.
    c.visited.push_back(definition);
    Basic_ud_definition* record = basic_ud_definition_of(definition);
    if (cdl_node_is_udot_node(definition)) {
        zor_node_rec* base = cdl_get_is_subclass_of_of_object(definition);
        if (base != nullptr && cdl_node_is_udot_node(base->down))
            collect_and_append(base->down, c);
    } else if (cdl_node_is_uda_node(definition)) {
        if (zor_node_rec* result = cdl_get_ref_result_of_action(definition);
            result != nullptr && cdl_node_is_udot_node(result->down))
            collect_and_append(result->down, c);
        // Besides its result type, an action depends on the user-defined classes its node
        // parameters ask for.
        if (record != nullptr)
            for (zor_node_rec* p = record->par_section() != nullptr ? record->par_section()->right : nullptr;
                 p != nullptr; p = p->right)
                if (prop_or_par_info_rec* d = basic_ud_description_of(p);
                    d != nullptr && d->kind == prop_or_par_node &&
                    (cdl_node_is_udot_node(d->node) || cdl_node_is_udv_node(d->node)))
                    collect_and_append(d->node, c);
    }
    if (record != nullptr)
        collect_basket(record->basket, c);
}
}  // namespace

// The definition itself is not appended, unless something it uses leads back to it.
void basic_ud_collect_dependencies(zor_node_rec* definition, std::vector<zor_node_rec*>* result)
{
    if (result == nullptr)
        return;
    Collection c{{}, result};
    collect(definition, c);
}

// Starts from the object's own basket, so it reports what the contents use and not the object's
// type as such.
void basic_ud_collect_used_definitions(Zor_object* object, std::vector<zor_node_rec*>* result)
{
    if (object == nullptr || result == nullptr)
        return;
    Collection c{{}, result};
    collect_basket(object->get_user_rec(), c);
}

void basic_ud_restore_master(Basic_ud_definition* definition)
{
    if (definition == nullptr)
        return;
    zor_node_rec* section = definition->par_section();
    for (zor_node_rec* p = section != nullptr ? section->right : nullptr; p != nullptr; p = p->right)
        basic_ud_restore_description(basic_ud_description_of(p));
    // A type also keeps descriptions of inherited elements in a list of its own, which the walk
    // over the section does not cover.
    if (auto* udot = dynamic_cast<Basic_udot_rec*>(definition))
        for (const Basic_udot_rec::Inherited& i : udot->inherited)
            basic_ud_restore_description(i.description);
}
