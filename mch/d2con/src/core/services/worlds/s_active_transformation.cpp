/*
 * Keeps one active transformation per model, held in a globals object that is found by a fixed
 * number or created on demand. Reading the active one repairs an empty reference with the identity
 * transformation and makes sure the record carries the active mark. Setting one moves both the
 * reference in the globals and the mark on the records, so the two have to change together. New
 * transformations are built here from a matrix and can be activated in the same call, and the
 * matrices of existing ones are handed out by reference.
 */
#include "d2con_core/s_active_transformation.h"
#include "runtime/mes_print.h"

#include "d2con_core/o_data_objects.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_globals.h"

#include "d23bs_core/s_create.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"


namespace {

Zor_basket_rec* active_model()
{
    Zor_basket_rec* active = dbm_get_active_basket();
    return active != nullptr ? active->get_model() : nullptr;
}

// Doubles as the type test here: a dynamic_cast of null gives null, so both a null object and one
// of another class come back as a null record.
D2con_transform_rec* transform_of(Zor_object* object)
{
    auto* typed = dynamic_cast<D2con_transformation*>(object);
    return typed != nullptr ? typed->record() : nullptr;
}

// Stores the transformation as the globals' active one (and as their second
// reference when that is empty), without a journal line.
void store_active(D2con_globals* globals, Zor_object* transformation)
{
    // The record from access_val is written only before the update_val that takes the same key.
    Zor_key key;
    D2con_globals_rec* record = globals->access_val(key);
    record->active_tsf = transformation;
    if (record->second_ref == nullptr)
        record->second_ref = transformation;
    globals->update_val(key, false);
}

// The transformation that stands in the basket for one lying elsewhere.
Zor_object* in_basket(Zor_basket_rec* basket, Zor_object* transformation)
{
    if (transformation == nullptr)
        return nullptr;
    // Three outcomes in order: the basket's own transformation for the given one, else the
    // basket's identity, else null. A null input stays null, so an empty reference is not filled
    // with the identity here.
    if (Zor_object* own = D2con_globals_rec::transformation_in(basket, transformation))
        return own;
    Zor_object* identity = basket->find_object_by_id(d2con_global_object_number(d2con_global::identity_transformation));
    return transform_of(identity) != nullptr ? identity : nullptr;
}

}  // namespace

// Walks the globals objects reached from the basket and redirects both references to
// transformations of the basket each globals object lies in, which need not be the basket passed
// in.
void globals_d2con_keep_transformations_in_own_basket(Zor_basket_rec* basket)
{
    if (basket == nullptr)
        return;
    basket->traverse_by_type(&n_d2con_globals, nullptr, true, true, true, true, [](Zor_object* object, void*) {
        auto* globals = dynamic_cast<D2con_globals*>(object);
        Zor_basket_rec* own = object->get_basket();
        if (globals == nullptr || own == nullptr)
            return;
        const D2con_globals_rec* now = globals->record();
        Zor_object* active = in_basket(own, now->active_tsf);
        Zor_object* second = in_basket(own, now->second_ref);
        // Globals whose references already fit are left without an access_val and update_val pair,
        // so a second run over the same basket writes nothing.
        if (active == now->active_tsf && second == now->second_ref)
            return;
        Zor_key key;
        D2con_globals_rec* record = globals->access_val(key);
        record->active_tsf = active;
        record->second_ref = second;
        globals->update_val(key, false);
    }, nullptr);
}

// The owner only selects the model to search; with no owner, or one outside a basket, the active
// basket's model is used. Null means that there was no model or that creation gave nothing.
Zor_object* globals_d2con_get_globals_object(Zor_object* owner)
{
    Zor_basket_rec* model = owner != nullptr && owner->get_basket() != nullptr ? owner->get_basket()->get_model()
                                                                                : active_model();
    if (model == nullptr)
        return nullptr;
    // An object found by its number is returned as it is, even with an empty active reference;
    // globals_d2con_get_active_transformation fills that in later.
    if (Zor_object* found = model->find_object_by_id(d2con_global_object_number(d2con_global::globals)))
        return found;
    Zor_object* object = d23bs_find_or_create_object(d2con_application(), d2con_global::globals, &n_d2con_globals,
                                                     false, "d2con_globals");
    if (auto* globals = dynamic_cast<D2con_globals*>(object); globals != nullptr && globals->record()->active_tsf == nullptr)
        store_active(globals, globals_d2con_get_identity_transformation());
    return object;
}

Zor_object* globals_d2con_get_active_transformation()
{
    auto* globals = dynamic_cast<D2con_globals*>(globals_d2con_get_globals_object(nullptr));
    if (globals == nullptr)
        return nullptr;
    // Covers globals that were found rather than created, since only the creating path sets the
    // identity at once.
    if (globals->record()->active_tsf == nullptr)
        store_active(globals, globals_d2con_get_identity_transformation());
    Zor_object* active = globals->record()->active_tsf;
    // Marking it active clears the mark of every other transformation by a
    // walk of the model: asked for every world a drawing makes, the walk is
    // made only when the mark moved.
    if (D2con_transform_rec* record = transform_of(active); record != nullptr && !record->is_active())
        D2con_transform_rec::set_active(record, true);
    return active;
}

// A transformation that is null, of another class, in no basket or in another model than the
// active one is replaced by the identity, so the globals never receive a reference into a foreign
// model through this call.
void globals_d2con_set_active_transformation(Zor_object* transformation)
{
    Zor_basket_rec* model = active_model();
    if (transformation == nullptr || transform_of(transformation) == nullptr || transformation->get_basket() == nullptr ||
        transformation->get_basket()->get_model() != model)
        transformation = globals_d2con_get_identity_transformation();
    auto* globals = dynamic_cast<D2con_globals*>(globals_d2con_get_globals_object(transformation));
    if (globals == nullptr || transformation == nullptr)
        return;
    // The old transformation is read from the globals before store_active overwrites the
    // reference; in the other order the new one would lose its flag and the old one would keep it.
    if (D2con_transform_rec* old = transform_of(globals->record()->active_tsf))
        old->set_tsf_flag(D2con_transform_rec::flag_active, false);
    store_active(globals, transformation);
    D2con_transform_rec::set_active(transform_of(transformation), true);
}

Zor_object* globals_d2con_create_transformation(Zor_action* action, int16_t semantic_nr, const GDGMatrix& matrix,
                                                bool activate)
{
    // With an action the object is an effect of that action, looked up by its semantic number
    // before one is created; without an action it is a free object in the active basket.
    Zor_object* object = action != nullptr
                             ? action->find_or_create_effect(action->get_basket(), &n_d2con_transformation,
                                                             semantic_nr, 0)
                             : dbm_create_object(dbm_get_active_basket(), &n_d2con_transformation);
    auto* transformation = dynamic_cast<D2con_transformation*>(object);
    if (transformation == nullptr)
        return nullptr;
    Zor_key key;
    D2con_transform_rec* record = transformation->access_val(key);
    record->set_matrix(matrix);
    // Made by the module, it counts as a general matrix, also the identity.
    record->tsf_type = 2;
    transformation->update_val(key, false);
    // Only the free object is closed here, and only after its record has been filled.
    if (action == nullptr)
        object->close(true, true);
    // Activation comes last, so the transformation already has its matrix and type when the
    // globals refer to it.
    if (activate)
        globals_d2con_set_active_transformation(object);
    return object;
}

const GDGMatrix& globals_d2con_mat(Zor_object* transformation)
{
    // One static serves every call, so the reference shows the matrix of the latest successful
    // call; copy it before asking for a second transformation. The inverse has a static of its own
    // and does not disturb this one.
    static GDGMatrix result = GDGMatrix::identity();
    if (const D2con_transform_rec* record = transform_of(transformation))
        result = record->matrix;
    else
        mes_printf("ERROR: globals_d2con_mat - not yet implemented for this object type\n");
    return result;
}

const GDGMatrix& globals_d2con_inv(Zor_object* transformation)
{
    static GDGMatrix result = GDGMatrix::identity();
    if (const D2con_transform_rec* record = transform_of(transformation))
        result = record->inverse;
    else
        mes_printf("ERROR: globals_d2con_inv - not yet implemented for this object type\n");
    return result;
}
