/*
 * Passes the dialog's draw, evaluate and remove requests on to the graphics strategy with the
 * neutral reason. In batch, evaluation takes the place of redrawing. The two family functions
 * visit the object first and then its family; while a hold is on they leave the graphics alone,
 * and the uneval registers the object with the hold instead.
 */
#include "dialog/dia_graphics.h"

#include "dbm/dbm_eval_stop.h"
#include "dbm/dbm_hold.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_object.h"
#include "frame/g_strategy.h"
#include "runtime/fut.h"

namespace {

// The neutral reason, as the strategy's context cell.
void* neutral_reason = const_cast<Dbm_reason*>(&dbm_no_reason);

// Asked again at each object, so a stop raised in the middle of the family ends the work for the
// rest of it.
void reeval_visit(Zor_object* object, void*)
{
    if (!dbm_eval_stopped())
        dia_gra_reeval_object_if_drawable_and_not_deleted(object);
}
void uneval_visit(Zor_object* object, void*) { dia_gra_uneval_object(object); }

// Runs the visit on the object and its family with the marker, or with a
// marker of its own when none is given.
void on_family(Zor_object* object, zor_boolean full, int marker, dbm_object_visit_fn visit)
{
    visit(object, nullptr);
    if (marker != dbm_invalid_marker) {
        object->traverse_family_with_marker(full, false, false, visit, marker, nullptr);
        return;
    }
    object->traverse_family(full, false, false, visit, nullptr);
}

} // namespace

void dia_draw_object_first_time(Zor_object* object)
{
    if (object == nullptr || object->get_flag(flag_hidden_effect))
        return;
    if (fut_batch)
        object->eval();
    gra_draw_object_first_time_if_drawable(object, &neutral_reason);
}

void dia_close_and_draw_object(Zor_object* object)
{
    if (object == nullptr)
        return;
    object->close(true, true);
    dia_draw_object_first_time(object);
}

void dia_gra_reeval_object_if_drawable_and_not_deleted(Zor_object* object)
{
    if (fut_batch) {
        object->eval();
        return;
    }
    // An object still waiting for its first draw cannot be redrawn: it gets that first draw now,
    // unless it is deleted.
    if (!object->first_draw_on())
        gra_reeval_object_if_drawable_and_not_deleted(object, &neutral_reason);
    else if (!object->deleted_on())
        gra_draw_object_first_time_if_drawable(object, &neutral_reason);
}

void dia_gra_uneval_object(Zor_object* object)
{
    if (!fut_batch)
        gra_uneval_object_if_drawable_and_not_deleted(object, &neutral_reason);
}

void dia_gra_remove_object_if_drawable(Zor_object* object)
{
    gra_remove_object_if_drawable(object, &neutral_reason);
}

void dia_reeval_object_graphics(Zor_object* object, zor_boolean journal, zor_boolean full, int marker)
{
    if (object == nullptr)
        return;
    // Journaled ahead of the hold test, so an edit made during a hold is recorded although nothing
    // is drawn yet.
    if (journal)
        dbm_protocol_edit(object);
    if (dbm_hold_is_on())
        return; // the release redraws
    Dbm_eval_stop_scope evaluation;
    on_family(object, full, marker, reeval_visit);
}

void dia_uneval_object_graphics(Zor_object* object, zor_boolean full, int marker)
{
    if (object == nullptr)
        return;
    if (dbm_hold_is_on())
        dbm_hold_add_object(object);
    else if (!fut_batch)
        on_family(object, full, marker, uneval_visit);
    // The model side runs in a hold and in batch as well; only the flag on the object holds it
    // back.
    if (!object->get_flag(flag_no_uneval))
        object->uneval(full);
}
