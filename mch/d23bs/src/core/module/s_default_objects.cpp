/*
 * Provides a model with eight default objects under numbers derived from the application and the
 * places 1 to 8. Each one is looked up by its number first and made only when the model lacks it,
 * so running this again on the same model adds no second set. Objects are found or made by
 * object_of, results of actions by result_of; finish then deals with name and deletion mark, and
 * set_value writes the contents. A new file gets them through INIT_NEW_FILE.
 */
#include "d23bs_core/s_default_objects.h"

#include "d23bs_core/o_blstring.h"
#include "d23bs_core/o_length.h"
#include "d23bs_core/o_nilprim.h"
#include "d23bs_core/o_number.h"
#include "d23bs_core/o_wcoord.h"
#include "d23bs_core/s_application.h"

#include "dbm/dbm_journal_off.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/id_manager.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d23bs_schema/d23bs_nodes_actions_angle.h"
#include "d23bs_schema/d23bs_nodes_actions_prop.h"

namespace {

// The object of the number, made and closed when the model lacks it; `made`
// tells which.
Zor_object* object_of(Zor_basket_rec* model, zor_node_rec* type, uint32_t number, bool& made)
{
    // Cleared on entry because the caller uses one flag for object after object.
    made = false;
    if (Zor_object* found = model->find_object_by_id(number))
        return found;
    Zor_object* object = dbm_prepare_object(model, type, number, nullptr, false, false);
    if (object == nullptr)
        return nullptr;
    object->close(true, true);
    made = true;
    return object;
}

// The result of the action of the number, made and closed when the model
// lacks the action.
Zor_object* result_of(Zor_basket_rec* model, zor_node_rec* type, uint32_t number, bool& made)
{
    made = false;
    if (Zor_action* found = model->find_action_by_id(number))
        return found->select_result();
    Zor_action* action = dbm_prepare_action(model, type, number, true, nullptr, false);
    if (action == nullptr)
        return nullptr;
    // Appended even when its evaluation fails, so that the number is taken.
    action->close(true, true);
    made = true;
    return action->select_result();
}

// With `made` false nothing is touched, so an object the model already had can keep its name and
// state. A null name leaves the object unnamed.
void finish(Zor_object* object, bool made, const char* name, bool deleted)
{
    if (object == nullptr || !made)
        return;
    if (deleted)
        object->set_deleted();
    if (name != nullptr)
        object->set_name(name);
}

// The cast gives null for a null object as well as for one of another class, so callers pass on
// what object_of returned without a test of their own.
template <class T, class Set>
void set_value(Zor_object* object, Set set)
{
    auto* typed = dynamic_cast<T*>(object);
    if (typed == nullptr)
        return;
    // access_val fills the key and update_val wants the same key back, so the change made by `set`
    // has to stay between the two calls.
    Zor_key key;
    set(*typed->access_val(key));
    typed->update_val(key, false);
}

void set_length(Zor_object* object)
{
    set_value<D23bs_length>(object, [](D23bs_len_rec& r) { r.set_value(1.0); });
}
void set_number(Zor_object* object)
{
    set_value<D23bs_number>(object, [](Basic_dreal& r) { r.data = 1.0; });
}

}  // namespace

uint32_t d23bs_default_object_number(Zor_application* application, int32_t n)
{
    return static_cast<uint32_t>(glob_id_manager.make_id_for_object(application, n));
}

// Without a model or an application nothing is made and nothing is reported.
void d23bs_make_default_objects(Zor_basket_rec* model, Zor_application* application)
{
    if (model == nullptr || application == nullptr)
        return;
    // Lives until the function returns and so spans the making, naming and filling of all the
    // objects.
    const Dbm_journal_off journal;
    // The place fixes the number a model is searched by, so a place must keep its type: giving 3
    // to another kind of object would still find the length in models that hold one.
    auto number = [&](int32_t n) { return d23bs_default_object_number(application, n); };
    bool made = false;

    // The empty object: wherever a model asks for "no object" it finds it.
    object_of(model, &n_d23bs_nilprim, number(1), made);

    finish(result_of(model, &n_d23bs_angle_horizontalpl, number(2), made), made, "zero_angle", false);

    Zor_object* length1 = object_of(model, &n_d23bs_length, number(3), made);
    finish(length1, made, "length1_1", true);
    // Runs whether the length was made or found, so a found one is set back to 1.0 too.
    set_length(length1);
    Zor_object* length2 = object_of(model, &n_d23bs_length, number(4), made);
    finish(length2, made, "length2_1", true);
    set_length(length2);

    finish(result_of(model, &n_d23bs_prop_one, number(5), made), made, "one_prop", false);

    Zor_object* text = object_of(model, &n_d23bs_string, number(6), made);
    finish(text, made, "empty_string", false);
    set_value<D23bs_blstring>(text, [](Basic_dynstring& r) { r.data = Zor_dynstring(""); });

    Zor_object* origin = object_of(model, &n_d23bs_coord, number(7), made);
    finish(origin, made, "zero_coord", false);
    // Like the lengths, the coordinate is written on each run, so all three components return to
    // 0.
    set_value<D23bs_wcoord>(origin, [](D23bs_coord_rec& r) { r.x = r.y = r.z = 0.0; });

    Zor_object* one = object_of(model, &n_d23bs_number, number(8), made);
    finish(one, made, "number_1", true);
    set_number(one);
}

// Works on the basket active at this moment; if there is none, the null check in
// d23bs_make_default_objects ends the call.
void D23bs_application::INIT_NEW_FILE()
{
    d23bs_make_default_objects(dbm_get_active_basket(), this);
}
