// The identifying records of the objects inside a user-defined action's
// result or effect, taken from the definition's objects they were copied
// from to the instance's own (basic_core/s_uda_run.h).

#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_core/v_user_rec.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

#include <vector>

namespace {

// The object of the action's parameter whose description stands for
// `wanted`; with `into_contents` also the counterpart of `wanted` in the
// content of the parameter object that stands for a user object holding it.
Zor_object* parameter_object_holding(Zor_action* action, Zor_object* wanted, bool into_contents)
{
    if (wanted == nullptr)
        return nullptr;
    for (Zor_par* p = action != nullptr ? action->get_pars() : nullptr; p != nullptr; p = p->get_next()) {
        if (!p->is_objectpar())
            continue;
        prop_or_par_info_rec* info = basic_ud_description_of(p->get_node());
        Zor_object* described = info != nullptr ? info->described_object() : nullptr;
        if (described == nullptr)
            continue;
        if (described == wanted)
            return p->get_object();
        Zor_basket_rec* inner = into_contents ? described->get_user_rec() : nullptr;
        Zor_object* given = p->get_object();
        if (inner != nullptr && given != nullptr && given->get_user_rec() != nullptr &&
            dbm_basket_contains_object(inner, wanted, true))
            if (Zor_object* found = given->get_user_rec()->find_counterpart(inner, wanted))
                return found;
    }
    return nullptr;
}

// Gives an object of the instance's content the identifying record of its
// counterpart in the definition's content, its references taken to the
// instance's objects, the model's or the action's parameter objects; none
// when one cannot be taken.
void relink_id(Zor_object* o, Zor_basket_rec* source, Zor_basket_rec* content, Zor_action* action,
               Zor_basket_rec* model, Zor_basket_rec* definition_model)
{
    Zor_object* c = source->find_counterpart(content, o);
    if (c == nullptr || c->get_id() == nullptr || o->get_id() == nullptr)
        return;
    const Zor_id* from = c->get_id();
    const Zor_id* now = o->get_id();
    std::vector<Zor_object*> refs;
    bool resolved = true;
    bool changed = now->count != from->count;
    for (int i = 0; i < from->count && resolved; ++i) {
        Zor_object* r = from->refs()[i].object;
        Zor_object* to = nullptr;
        if (r != nullptr && dbm_basket_contains_object(source, r, true)) {
            to = content->find_counterpart(source, r);
        } else if (r != nullptr) {
            to = model != nullptr ? model->find_counterpart(definition_model, r) : nullptr;
            if (to == nullptr)
                to = parameter_object_holding(action, r, false);
        }
        resolved = to != nullptr;
        refs.push_back(to);
        changed = changed || i >= now->count || now->refs()[i].object != to;
    }
    if (!resolved || changed) {
        Zor_basket_rec* basket = o->get_basket();
        const bool entered = basket != nullptr && o->get_flag(flag_in_basket);
        if (entered)
            basket->remove(o);
        const int16_t semantic = from->semantic_nr;
        dbm_free_id(o->get_id());
        o->set_id(resolved ? dbm_make_id(action, semantic, static_cast<int>(refs.size()), refs.data()) : nullptr);
        if (entered)
            basket->append(o);
    }
}

// The contents of a definition object and of its instance, when both are
// user objects with contents of their own.
bool contents_of(Zor_object* definition, Zor_object* instance, Zor_basket_rec*& source, Zor_basket_rec*& content)
{
    if (definition == nullptr || instance == nullptr || !instance->get_flag(flag_user_type) ||
        !definition->get_flag(flag_user_type))
        return false;
    content = instance->get_user_rec();
    source = definition->get_user_rec();
    return content != nullptr && source != nullptr && content != source;
}

std::vector<Zor_object*> objects_of(Zor_basket_rec* content)
{
    std::vector<Zor_object*> objects;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        objects.push_back(o);
    return objects;
}

}  // namespace

namespace {
// Relinks the identifying records of the objects of the instance's content
// (or only of its user objects) and gives both contents.
bool relink_ids(Zor_object* definition, Zor_object* instance, Zor_action* action, Zor_basket_rec* definition_model,
                bool user_objects_only, Zor_basket_rec*& source, Zor_basket_rec*& content)
{
    if (!contents_of(definition, instance, source, content))
        return false;
    Zor_basket_rec* model = action != nullptr ? action->get_model() : nullptr;
    for (Zor_object* o : objects_of(content))
        if (!user_objects_only || o->get_flag(flag_user_type))
            relink_id(o, source, content, action, model, definition_model);
    return true;
}
}  // namespace

void basic_uda_relink_instance(Zor_object* definition, Zor_object* instance, Zor_action* action,
                               Zor_basket_rec* definition_model)
{
    Zor_basket_rec* source = nullptr;
    Zor_basket_rec* content = nullptr;
    relink_ids(definition, instance, action, definition_model, false, source, content);
}

void basic_uda_relink_actions(Zor_object* definition, Zor_object* instance, Zor_action* action,
                              Zor_basket_rec* definition_model)
{
    Zor_basket_rec* source = nullptr;
    Zor_basket_rec* content = nullptr;
    if (!relink_ids(definition, instance, action, definition_model, true, source, content))
        return;
    for (Zor_action* a = content->first_action(); a != nullptr; a = Zor_basket_rec::next_action(a))
        for (Zor_par* p = a->get_pars(); p != nullptr; p = p->get_next()) {
            // An empty parameter has no kind yet: its node tells.
            const bool object_par = p->is_objectpar() ||
                                    (p->get_node() != nullptr && p->get_node()->typ == appl_ref_object_of_par);
            if (!object_par || p->get_object() != nullptr)
                continue;
            Zor_action* counterpart = source->find_counterpart_action(content, a);
            Zor_par* from = counterpart != nullptr ? counterpart->find_par(p->get_node()) : nullptr;
            Zor_object* found = parameter_object_holding(action, from != nullptr ? from->get_object() : nullptr, true);
            if (found != nullptr)
                p->set_object(found);
            else
                mes_printf("UDA::execute --> can not relink unresolved object parameter !\n");
        }
}

bool basic_uda_copies_by_file(Zor_object* definition, Zor_object* instance, bool first)
{
    if (!first || definition == nullptr || instance == nullptr || !instance->get_flag(flag_user_type))
        return false;
    const Zor_basket_rec* source = definition->get_user_rec();
    return source != nullptr && source->extended && dynamic_cast<Basic_user_rec*>(instance->get_user_rec()) != nullptr;
}

Basic_uda_file_copy::Basic_uda_file_copy(Zor_object* instance)
    : content_(instance != nullptr ? dynamic_cast<Basic_user_rec*>(instance->get_user_rec()) : nullptr)
{
    if (content_ == nullptr)
        return;
    content_->copy_by_file = true;
    content_->extended = true;
    content_->copy_option_1 = false;
}

Basic_uda_file_copy::~Basic_uda_file_copy()
{
    if (content_ == nullptr)
        return;
    content_->copy_by_file = false;
    content_->copy_option_1 = true;
}

void basic_uda_relink_copy(Zor_object* definition, Zor_object* instance, Zor_action* action,
                           Zor_basket_rec* definition_model, bool by_file)
{
    basic_uda_relink_instance(definition, instance, action, definition_model);
    if (by_file)
        basic_uda_relink_actions(definition, instance, action, definition_model);
}
