// The element to trim (or to cut a flute into) chosen again while the
// command is edited: the element the command replaced comes back and the
// newly chosen one is hidden in its place (the command's pieces take over
// from it).

#include "actions/common/a_action.h"
#include "actions/common/s_alt_routines.h"
#include "actions/trims/a_trim.h"

#include "basic_core/s_display.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "d2con_core/d2con_classes_actions_multi.h"
#include "d2con_schema/d2con_nodes_actions_multi.h"

#include <cstdint>
#include <unordered_map>

namespace {

// The element each edited command held before its element was asked again.
std::unordered_map<const Zor_action*, Zor_object*>& remembered()
{
    static std::unordered_map<const Zor_action*, Zor_object*> elements;
    return elements;
}

void remember_element(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (action != nullptr && reason == &dbm_pre_or_post_for_dialog && par->is_set())
        remembered()[action] = par->get_object();
}

// The element exchanged for the one the command held, or none.
Zor_object* exchange_element(Zor_par* par, Zor_action* action)
{
    auto& elements = remembered();
    const auto found = elements.find(action);
    if (found == elements.end())
        return nullptr;
    Zor_object* old = found->second;
    elements.erase(found);
    return d2con_give_back_replaced(par, action, old) ? old : nullptr;
}

// What an edited command cut when its edit began and what it cuts now,
// with their numbers: a trim keeps this past its edit, so both are found
// again by number before they are touched.
struct Element_choice {
    Zor_basket_rec* model;
    Zor_object* before;
    uint32_t before_nr;
    Zor_basket_rec* chosen_basket;
    Zor_object* chosen;
    uint32_t chosen_nr;
};

std::unordered_map<const Zor_action*, Element_choice>& choices()
{
    static std::unordered_map<const Zor_action*, Element_choice> made;
    return made;
}

// After the element was exchanged for `old`: the element of the edit's
// start is kept through later choices. A choice that no longer follows on
// from the last one kept (the element changed otherwise meanwhile) starts
// afresh from `old`.
void record_choice(Zor_par* par, Zor_action* action, Zor_object* old)
{
    auto& made = choices();
    const auto found = made.find(action);
    const bool follows = found != made.end() && found->second.chosen == old;
    Zor_object* before = follows ? found->second.before : old;
    Zor_object* chosen = par->get_object();
    if (chosen == before || before == nullptr || chosen == nullptr)
        made.erase(action);
    else
        made[action] = {action->get_basket(), before, before->get_unique_nr(),
                        chosen->get_basket(), chosen, chosen->get_unique_nr()};
}

void hide(Zor_object* element)
{
    basic_display().remove_graphics(element);
    element->set_deleted();
}

void show(Zor_object* element)
{
    element->set_undeleted();
    basic_display().reeval_or_draw_first_time(element);
}

}  // namespace

bool d2con_give_back_replaced(Zor_par* par, Zor_action* action, Zor_object* replaced)
{
    if (action == nullptr || !par->is_set() || action->first_exec_on())
        return false;
    Zor_object* chosen = par->get_object();
    if (chosen == nullptr || chosen == replaced)
        return false;
    hide(chosen);
    if (replaced != nullptr)
        show(replaced);
    return true;
}

void d2con_settle_undone_choice(Zor_action* action, Zor_object* element)
{
    auto& made = choices();
    const auto found = made.find(action);
    if (found == made.end())
        return;
    const Element_choice c = found->second;
    // The model went while it was edited: nothing of it is touched.
    if (dbm_reference_is_dangling(c.model)) {
        made.erase(found);
        return;
    }
    if (element == nullptr || element != c.before || element->get_unique_nr() != c.before_nr)
        return;
    made.erase(found);
    hide(element);
    Zor_object* chosen = c.chosen_basket != nullptr && !dbm_reference_is_dangling(c.chosen_basket)
                             ? c.chosen_basket->find_object_by_id(c.chosen_nr)
                             : nullptr;
    if (chosen == c.chosen && chosen != nullptr)
        show(chosen);
}

void d2con_forget_choice(const Zor_action* action) { choices().erase(action); }

#define D2CON_TRIM_EL1_HOOKS(Class)                                                                                  \
    void Class::PRE_ACTION(Zor_action* action, const Dbm_reason* reason)                                           \
    {                                                                                                              \
        remember_element(this, action, reason);                                                                    \
    }                                                                                                              \
    void Class::POST_ACTION(Zor_action* action, const Dbm_reason*)                                                 \
    {                                                                                                              \
        if (Zor_object* old = exchange_element(this, action))                                                      \
            record_choice(this, action, old);                                                                      \
    }

D2CON_TRIM_EL1_HOOKS(D2con_trim_elemonelem_el1_li)
D2CON_TRIM_EL1_HOOKS(D2con_trim_elemonelem_el1_ci)
D2CON_TRIM_EL1_HOOKS(D2con_trim_elemonelem_el1_el)
D2CON_TRIM_EL1_HOOKS(D2con_trim_elemonelem_el1_co)
D2CON_TRIM_EL1_HOOKS(D2con_trim_cutelement_el1_li)
D2CON_TRIM_EL1_HOOKS(D2con_trim_cutelement_el1_ci)
D2CON_TRIM_EL1_HOOKS(D2con_trim_cutelement_el1_el)
D2CON_TRIM_EL1_HOOKS(D2con_trim_cutelement_el1_co)

namespace {

// The flute's element alternative carries the routines itself: its
// branches are plain object parameters.
void flute_el_pre_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (par != nullptr && par->is_set() && par->get_object() != nullptr)
        remember_element(par, action, reason);
}

void flute_el_post_action(Zor_par* par, Zor_action* action, const Dbm_reason* reason)
{
    if (par == nullptr || reason != &dbm_pre_or_post_for_dialog)
        return;
    if (Zor_object* old = exchange_element(par, action))
        record_choice(par, action, old);
}

}  // namespace

void d2con_install_flute_routines()
{
    s_d2con_macro_flute_el.pre_action = flute_el_pre_action;
    s_d2con_macro_flute_el.post_action = flute_el_post_action;
}
