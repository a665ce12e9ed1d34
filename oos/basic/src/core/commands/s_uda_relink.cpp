// The identifying records of the objects inside a user-defined action's
// result or effect, taken from the definition's objects they were copied
// from to the instance's own (basic_core/s_uda_run.h).

#include "basic_core/s_uda_run.h"

#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"

#include "dbm/dbm_services.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <vector>

namespace {

// The object an object parameter of the action holds for a definition
// object its description stands for.
Zor_object* parameter_object_for(Zor_action* action, const Zor_object* definition_object)
{
    for (Zor_par* p = action != nullptr ? action->get_pars() : nullptr; p != nullptr; p = p->get_next())
        if (p->is_objectpar())
            if (prop_or_par_info_rec* info = basic_ud_description_of(p->get_node());
                info != nullptr && info->described_object() == definition_object)
                return p->get_object();
    return nullptr;
}

}  // namespace

void basic_uda_relink_instance(Zor_object* definition, Zor_object* instance, Zor_action* action,
                               Zor_basket_rec* definition_model)
{
    if (definition == nullptr || instance == nullptr || !instance->get_flag(flag_user_type) ||
        !definition->get_flag(flag_user_type))
        return;
    Zor_basket_rec* content = instance->get_user_rec();
    Zor_basket_rec* source = definition->get_user_rec();
    if (content == nullptr || source == nullptr || content == source)
        return;
    std::vector<Zor_object*> objects;
    for (Zor_object* o = content->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o))
        objects.push_back(o);
    Zor_basket_rec* model = action != nullptr ? action->get_model() : nullptr;
    for (Zor_object* o : objects) {
        Zor_object* c = source->find_counterpart(content, o);
        if (c == nullptr || c->get_id() == nullptr || o->get_id() == nullptr)
            continue;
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
                    to = parameter_object_for(action, r);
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
}
