// The picks of contour and plane tracing: each goes to the contour of the
// current parts entry, is kept on the undo stack when it was accepted and
// otherwise makes the tracing start again from the picks before it (the
// walks mark the shared candidate elements, so a refused pick is undone by
// doing the others again).

#include "d2con_core/s_trace_picks.h"

#include "d2con_core/s_core_interfaces.h"

#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/s_world_2d_rec.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_par.h"
#include "runtime/mes_print.h"

namespace {

// Whether the display shows the element in the viewport.
bool shown_filter(Zor_object* element, void* viewport)
{
    return d2con_tracing_display().element_shown(element, viewport);
}
// Picks made again by a replay do not start another replay.
bool replaying = false;
// The picks a replay sent to the dialog that have not come back: while
// some are due, a refused one is dropped without another replay (the
// events of the one before are still on their way).
int picks_due = 0;

bool replay(Zor_action* action);

enum class Pick { start, end, help };

// What became of a pick: kept or not, and whether it completes its
// parameter (a help pick that stops at the next fork is kept but asks for
// another).
struct Outcome {
    bool kept = false;
    bool ok = false;
};
constexpr Outcome refused_pick{false, false};
constexpr Outcome done{true, true};

bool overlap(const MakeContSemanticList& list) { return (list.flags & MakeContSemanticList::overlapCrossing) != 0; }

bool same_viewport(MakeContSemanticList& list, void* viewport)
{
    if (list.viewport != nullptr && list.viewport != viewport) {
        mes_printf("Clicks are allowd only in one viewport window !!!\n");
        return false;
    }
    list.viewport = viewport;
    return true;
}

void show(Zor_action* action)
{
    if (!replaying)
        d2con_tracing_display().show_state(action);
}

// The pick refused: the tracing again without it.
void refused(Zor_action* action, bool start, bool replayed)
{
    if (replaying || replayed)
        return;
    if (start) {
        // The contour's picks go; its entry stays.
        DoubleLinkedList* stack = d2con_tracing_undo_stack(action);
        while (d2con_tracing_trailing_clicks(stack) > 0)
            d2con_tracing_undo_last_click(stack);
    } else {
        d2con_tracing_unset_inputs(action);
    }
    d2con_tracing_replay(action);
}

void accepted(Zor_action* action, MakeContSemanticList& list, const GDGVector& intern, void* viewport)
{
    d2con_tracing_push_click(d2con_tracing_undo_stack(action), intern, viewport, list.world);
}

Outcome start_at(Zor_action* action, MakeContSemanticList& list, const GDGVector& view, void* viewport)
{
    MakeContSemantics* s = d2con_tracing_last_contour(&list);
    if (s == nullptr)
        s = d2con_tracing_new_contour(&list, action);
    d2con_tracing_read_settings(*s, action, false);
    s->nearestDistance = 1e300;
    s->d2conStartObject = list.allElementList->isEmpty()
                              ? d2con_tracing_gather(list, dbm_get_active_basket(), view, shown_filter)
                              : d2con_tracing_start_candidate(list, dbm_get_active_basket(), view, shown_filter);
    if (s->d2conStartObject == nullptr) {
        s->actionStatus = MakeContSemantics::returnToStart;
        return refused_pick;
    }
    GDGVector intern;
    if (!d2con_tracing_view_to_intern(list, view, intern))
        return refused_pick;
    MakeContObjectList* all = list.allElementList;
    if ((s->flags & MakeContSemantics::closedContour) != 0) {
        d2con_trace_closed_contour(*s, all, intern, overlap(list));
        if (s->actionStatus != MakeContSemantics::reachedTarget &&
            s->actionStatus != MakeContSemantics::actionInterrupted)
            return refused_pick;
    } else if (!d2con_trace_open_start(*s, all, intern)) {
        return refused_pick;
    }
    accepted(action, list, intern, viewport);
    return done;
}

Outcome end_at(Zor_action* action, MakeContSemanticList& list, const GDGVector& view, void* viewport)
{
    MakeContSemantics* s = d2con_tracing_last_contour(&list);
    if (s == nullptr)
        s = d2con_tracing_new_contour(&list, action);
    GDGVector intern;
    const bool converted = d2con_tracing_view_to_intern(list, view, intern);
    if (!d2con_trace_open_end(*s, list.allElementList, intern, converted, overlap(list)))
        return refused_pick;
    accepted(action, list, intern, viewport);
    return done;
}

Outcome help_at(Zor_action* action, MakeContSemanticList& list, const GDGVector& view, void* viewport)
{
    MakeContSemantics* s = d2con_tracing_last_contour(&list);
    // A contour that has to start again takes no direction.
    if (s == nullptr || s->actionStatus == MakeContSemantics::returnToStart)
        return Outcome{false, true};
    GDGVector intern;
    if (!d2con_tracing_view_to_intern(list, view, intern))
        return refused_pick;
    d2con_trace_choose(*s, list.allElementList, intern, overlap(list));
    if (s->actionStatus != MakeContSemantics::actionInterrupted && s->actionStatus != MakeContSemantics::reachedTarget)
        return refused_pick;
    accepted(action, list, intern, viewport);
    // At the next fork another direction is asked for.
    return Outcome{true, s->actionStatus == MakeContSemantics::reachedTarget};
}

bool pick(Zor_action* action, Pick kind, const GDGVector& view, void* viewport)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    const bool replayed = !replaying && picks_due > 0;
    if (replayed)
        --picks_due;
    if (list == nullptr || !same_viewport(*list, viewport))
        return false;
    Outcome outcome;
    switch (kind) {
    case Pick::start: outcome = start_at(action, *list, view, viewport); break;
    case Pick::end: outcome = end_at(action, *list, view, viewport); break;
    case Pick::help: outcome = help_at(action, *list, view, viewport); break;
    }
    if (!outcome.kept && !outcome.ok)
        refused(action, kind == Pick::start, replayed);
    show(action);
    return outcome.ok;
}

}  // namespace

int d2con_tracing_replayed_picks_due() { return picks_due; }

void d2con_tracing_end_replay() { picks_due = 0; }

void d2con_tracing_show(Zor_action* action) { show(action); }

bool d2con_tracing_view_to_intern(const MakeContSemanticList& list, const GDGVector& view, GDGVector& intern)
{
    const world_2d_rec* world = d2con_world_record_of(list.world);
    if (world == nullptr) {
        mes_printf("Fatal Error - you are clicking too fast !!!\n");
        return false;
    }
    intern = view;
    world->view_to_intern(&intern);
    return true;
}

bool d2con_tracing_start_pick(Zor_action* action, const GDGVector& view, void* viewport)
{
    return pick(action, Pick::start, view, viewport);
}

bool d2con_tracing_end_pick(Zor_action* action, const GDGVector& view, void* viewport)
{
    return pick(action, Pick::end, view, viewport);
}

bool d2con_tracing_help_pick(Zor_action* action, const GDGVector& view, void* viewport)
{
    return pick(action, Pick::help, view, viewport);
}

void d2con_tracing_new_part(Zor_action* action, bool open)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    DoubleLinkedList* stack = d2con_tracing_undo_stack(action);
    if (list == nullptr || stack == nullptr)
        return;
    MakeContSemantics* last = d2con_tracing_last_contour(list);
    if (d2con_tracing_trailing_clicks(stack) == 0 && last != nullptr) {
        // The entry before was left without picks: this one takes its place.
        d2con_tracing_drop_open_segment(stack);
        d2con_trace_reset(*last);
        last->parentList = list;
    } else {
        last = d2con_tracing_new_contour(list, action);
    }
    d2con_tracing_read_settings(*last, action, false);
    last->flags = static_cast<uint8_t>(open ? last->flags & ~MakeContSemantics::closedContour
                                            : last->flags | MakeContSemantics::closedContour);
    d2con_tracing_push_marker(stack, open);
    if (!replaying)
        d2con_tracing_set_undo_dummy(action);
}

void d2con_tracing_change_form(Zor_action* action, bool open)
{
    DoubleLinkedList* stack = d2con_tracing_undo_stack(action);
    if (stack == nullptr)
        return;
    const bool had_picks = d2con_tracing_trailing_clicks(stack) > 0;
    while (d2con_tracing_trailing_clicks(stack) > 0)
        d2con_tracing_undo_last_click(stack);
    if (auto* marker = static_cast<UndoTracingInfoRec*>(stack->lastData()))
        marker->open = open ? 1 : 0;
    if (had_picks) {
        d2con_tracing_replay(action);
        show(action);
    } else if (MakeContSemantics* s = d2con_tracing_last_contour(d2con_tracing_semantic_list(action))) {
        s->flags = static_cast<uint8_t>(open ? s->flags & ~MakeContSemantics::closedContour
                                             : s->flags | MakeContSemantics::closedContour);
    }
}

void d2con_tracing_undo(Zor_action* action)
{
    d2con_tracing_undo_last_click(d2con_tracing_undo_stack(action));
    d2con_tracing_unset_inputs(action);
    if (replay(action)) {
        // The dialog asks the entries again as the events come back.
        show(action);
        return;
    }
    // The entry the dialog stands in keeps its contour even when the undo
    // took its marker: the next start pick belongs to it, not to the
    // contour before.
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (list != nullptr && list->d2con_list_count() < d2con_tracing_part_count(action)) {
        d2con_tracing_new_part(action, d2con_tracing_part_is_open(action));
        // new_part takes over a contour left without picks; here it must add one.
        if (list->d2con_list_count() < d2con_tracing_part_count(action)) {
            MakeContSemantics* s = d2con_tracing_new_contour(list, action);
            d2con_tracing_push_marker(d2con_tracing_undo_stack(action), (s->flags & MakeContSemantics::closedContour) == 0);
        }
    }
    d2con_tracing_set_undo_dummy(action);
    show(action);
}

void d2con_tracing_replay(Zor_action* action) { replay(action); }

namespace {

// The view point of a click record; false, with the message, when its
// world has lost its value: the replay ends there, never with a pick at
// the window's origin.
bool replayed_view(const UndoTracingInfoRec& click, GDGVector& view)
{
    const world_2d_rec* world = d2con_world_record_of(click.world);
    if (world == nullptr) {
        mes_printf("The tracing could not be repeated: a coordinate system of its picks has gone\n");
        return false;
    }
    view = click.point;
    world->intern_to_view(&view);
    return true;
}

// The undo stack's records sent to the dialog: each entry's form and each
// pick as the user gave them, the entries unset so that the dialog asks
// them again from the first.
void post_replay(Zor_action* action, const DoubleLinkedList* old)
{
    const bool contour = d2con_contour_tracing_action(action);
    d2con_tracing_unset_parts(action);
    D2con_tracing_display_interface& display = d2con_tracing_display();
    display.replay_restart(action,
                           action->find_par(contour ? &n_d2con_contour_tracing_parts : &n_d2con_plane_tracing_parts));
    picks_due = 0;
    for (DoubleListData* link = old->first; link != nullptr; link = link->next) {
        const auto* r = static_cast<const UndoTracingInfoRec*>(link->data);
        if (r->kind == 0) {
            display.replay_entry(action, r->open != 0);
            continue;
        }
        GDGVector view;
        if (!replayed_view(*r, view))
            break;
        if (display.replay_click(action, view, r->viewport))
            ++picks_due;
    }
}

bool replay(Zor_action* action)
{
    DoubleLinkedList* old = d2con_tracing_undo_stack(action);
    MakeContSemanticList* before = d2con_tracing_semantic_list(action);
    void* viewport = before != nullptr ? before->viewport : nullptr;
    d2con_tracing_restart(action);
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (old == nullptr || list == nullptr)
        return false;
    list->viewport = viewport;
    DoubleLinkedList* stack = d2con_tracing_new_undo_stack();
    d2con_tracing_store_undo_stack(action, stack);
    if (!replaying && d2con_tracing_display().replay_ready(action)) {
        post_replay(action, old);
        d2con_tracing_free_undo_stack(old);
        return true;
    }
    const bool was_replaying = replaying;
    replaying = true;
    for (DoubleListData* link = old->first; link != nullptr; link = link->next) {
        const auto* r = static_cast<UndoTracingInfoRec*>(link->data);
        if (r->kind == 0) {
            d2con_tracing_new_part(action, r->open != 0);
            continue;
        }
        GDGVector view;
        if (!replayed_view(*r, view))
            break;
        MakeContSemantics* s = d2con_tracing_last_contour(list);
        const int32_t status = s != nullptr ? s->actionStatus : MakeContSemantics::justInitialised;
        const Pick kind = status == MakeContSemantics::completedStart    ? Pick::end
                          : status == MakeContSemantics::actionInterrupted ? Pick::help
                                                                           : Pick::start;
        pick(action, kind, view, r->viewport);
    }
    replaying = was_replaying;
    d2con_tracing_free_undo_stack(old);
    return false;
}

}  // namespace
