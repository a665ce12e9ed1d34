// The per-action state of contour and plane tracing: heap entries, the
// parts star, the undo stack, the semantic list with its settings and its
// candidate elements.

#include "d2con_core/s_trace_state.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"
#include "d2con_core/s_trace_walk.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_schema/d2con_nodes_enums.h"
#include "d2con_schema/d2con_nodes_actions_contour.h"
#include "d2con_schema/d2con_nodes_actions_plane.h"
#include "d2con_values/s_drawable.h"
#include "d2con_values/s_world_2d_rec.h"

#include "basic_records/v_selection_rec.h"
#include "dbm/dbm_journal.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_keyed_record.h"
#include "dbm/zor_par.h"
#include "runtime/zor_heap.h"

#include <cmath>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace {

// The identities of these words tell this state's heap entries apart.
const int contour_list_key = 0;
const int plane_list_key = 0;
const int undo_stack_key = 0;
const int current_part_key = 0;
const int second_key = 0;

constexpr double world_tolerance = 1e-5;

const void* list_key(const Zor_action* action)
{
    return d2con_contour_tracing_action(action) ? &contour_list_key : &plane_list_key;
}

zor_node_rec* parts_node(const Zor_action* action)
{
    return d2con_contour_tracing_action(action) ? &n_d2con_contour_tracing_parts : &n_d2con_plane_tracing_parts;
}

Zor_star* parts_of(Zor_action* action)
{
    return action != nullptr ? dynamic_cast<Zor_star*>(action->find_par(parts_node(action))) : nullptr;
}

void unset_par(Zor_par* part, const zor_node_rec* node)
{
    if (Zor_par* p = d2con_tracing_part_par(part, node))
        p->unset();
}

Zor_object* world_of(Zor_object* element)
{
    const g2d_drawable* drawable = d2con_object_query_drawable(element);
    return drawable != nullptr ? drawable->world : nullptr;
}

bool is_element(Zor_object* object)
{
    // By the type node first: most objects of a drawing are points.
    const zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    if (type != &n_d2con_line && type != &n_d2con_circle && type != &n_d2con_ellips)
        return false;
    return dynamic_cast<D2con_line*>(object) != nullptr || dynamic_cast<D2con_circle*>(object) != nullptr ||
           dynamic_cast<D2con_ellips*>(object) != nullptr;
}

struct Walk_data {
    Walk_data(MakeContSemanticList* l, D2con_tracing_shown f) : list(l), shown(f) {}
    MakeContSemanticList* list;
    D2con_tracing_shown shown;
    // The first gathering: every element that passes the filters, the
    // world test coming once the start element's world is known.
    std::vector<Zor_object*>* gathered = nullptr;
    // The start candidate search.
    bool search = false;
    GDGVector view;
    double best = 1e300;
    Zor_object* nearest = nullptr;
};

bool passes(Zor_object* object, const Walk_data& w, bool world_test)
{
    if (!is_element(object) || !object->valid_on() || object->deleted_on())
        return false;
    if (w.shown != nullptr && !w.shown(object, w.list->viewport))
        return false;
    if (!d2con_tracing_solid_filter(object, *w.list))
        return false;
    return !world_test || d2con_tracing_same_world(object, *w.list);
}

void visit(Zor_object* object, void* data)
{
    auto& w = *static_cast<Walk_data*>(data);
    if (w.gathered != nullptr) {
        if (passes(object, w, false))
            w.gathered->push_back(object);
        return;
    }
    if (!w.search) {
        if (passes(object, w, true))
            w.list->allElementList->append(MakeContObject::create(object));
        return;
    }
    if (!passes(object, w, false))
        return;
    GDGVector at = w.view;
    if (world_2d_rec* world = d2con_world_record_of(world_of(object)))
        world->view_to_intern(&at);
    MakeContObject* probe = MakeContObject::create(object);
    const double d = probe->distanceFromVector(at);
    MakeContObject::destroy(probe);
    if (d < w.best) {
        w.best = d;
        w.nearest = object;
    }
}

// The lines, circles and ellipses of a model in its order, kept from one
// tracing to the next (a tracing reads the marks such as deleted or hidden,
// and the values, from the objects each time). What can make the list
// wrong is an object entered or removed: objects are entered at the end
// of the model's order, so when the last object seen is still there and
// the model holds it plus exactly the objects after it, nothing was
// removed and the objects after it are all that is new. A model that
// holds user objects is walked each time: their models change on their own.
struct Element_cache {
    Zor_basket_rec* basket = nullptr;
    uint64_t changes = 0;
    bool valid = false;
    std::vector<Zor_object*> elements;
    // The model's object count and last object (address and number) when
    // the list was last brought up to date.
    uint32_t count = 0;
    Zor_object* last = nullptr;
    uint32_t last_nr = 0;
};

Element_cache& element_cache()
{
    static Element_cache cache;
    return cache;
}

bool holds_user_objects(Zor_object* o)
{
    Zor_basket_rec* inner = o->get_user_rec();
    return inner != nullptr && !inner->pick_through;
}

// The lines, circles and ellipses entered into each model since it was
// empty, in the order of entry, as the model tells its entries: while no
// object was taken out since, they are the model's elements in its order,
// and the first tracing of the model need not walk it. A model seen first
// when it already held objects, or one that lost an object, is walked.
struct Entered {
    std::vector<Zor_object*> elements;
    uint32_t count = 0;       // the objects entered
    Zor_object* last = nullptr;  // the object entered last
};

std::unordered_map<const Zor_basket_rec*, Entered>& entered_objects()
{
    static std::unordered_map<const Zor_basket_rec*, Entered> entered;
    return entered;
}

bool element_type(const zor_node_rec* type)
{
    return type == &n_d2con_line || type == &n_d2con_circle || type == &n_d2con_ellips;
}

void note_entry(Zor_basket_rec* basket, Zor_object* object, bool entered)
{
    auto& all = entered_objects();
    // Most entries go to the model entered last.
    static const Zor_basket_rec* last_basket = nullptr;
    static Entered* last_entry = nullptr;
    if (!entered) {
        all.erase(basket);
        last_basket = nullptr;
        return;
    }
    Entered* e = basket == last_basket ? last_entry : nullptr;
    if (basket->object_count() == 1) {
        // The model was empty: a new start (also for a new model where a
        // freed one was).
        e = &all[basket];
        *e = Entered{};
    } else if (e == nullptr) {
        auto found = all.find(basket);
        if (found == all.end())
            return;
        e = &found->second;
    }
    last_basket = basket;
    last_entry = e;
    ++e->count;
    e->last = object;
    if (element_type(object->get_main_type()))
        e->elements.push_back(object);
}

// The elements the model told as entered; none unless they are all its
// objects (none taken out since, none missed) and none of its objects
// holds a model of its own.
const std::vector<Zor_object*>* entered_elements(Zor_basket_rec* basket)
{
    auto found = entered_objects().find(basket);
    if (found == entered_objects().end())
        return nullptr;
    const Entered& e = found->second;
    if (e.count != basket->object_count() || e.last != basket->last_object() ||
        dbm_basket_holds_user_baskets(basket))
        return nullptr;
    return &e.elements;
}

void note_end(Element_cache& c, Zor_basket_rec* basket)
{
    c.count = basket->object_count();
    c.last = basket->last_object();
    c.last_nr = c.last != nullptr ? c.last->get_unique_nr() : 0;
}

// The objects entered after the list was made taken up; false when the
// model has to be walked again.
bool take_up_new_objects(Element_cache& c, Zor_basket_rec* basket)
{
    // The number finds the last object only while it is in the model; its
    // address is not read before.
    if (c.last == nullptr || basket->object_table().find(c.last_nr) != c.last)
        return false;
    std::vector<Zor_object*> added;
    uint32_t after = 0;
    for (Zor_object* o = Zor_basket_rec::next_object(c.last); o != nullptr; o = Zor_basket_rec::next_object(o)) {
        if (holds_user_objects(o))
            return false;
        ++after;
        if (is_element(o))
            added.push_back(o);
    }
    if (c.count + after != basket->object_count())
        return false;
    c.elements.insert(c.elements.end(), added.begin(), added.end());
    note_end(c, basket);
    return true;
}

const std::vector<Zor_object*>* cached_elements(Zor_basket_rec* basket)
{
    Element_cache& c = element_cache();
    const uint64_t now = basket->display_changes();
    if (c.valid && c.basket == basket &&
        (basket->only_graphic_states_changed_since(c.changes) || take_up_new_objects(c, basket))) {
        c.changes = now;
        return &c.elements;
    }
    c.valid = false;
    c.elements.clear();
    if (const std::vector<Zor_object*>* entered = entered_elements(basket)) {
        for (Zor_object* o : *entered)
            if (is_element(o))
                c.elements.push_back(o);
    } else {
        for (Zor_object* o = basket->first_object(); o != nullptr; o = Zor_basket_rec::next_object(o)) {
            if (holds_user_objects(o)) {
                c.elements.clear();
                return nullptr;
            }
            if (is_element(o))
                c.elements.push_back(o);
        }
    }
    c.basket = basket;
    c.changes = now;
    note_end(c, basket);
    // Should reading the objects have moved the count, the next tracing
    // looks at the model again.
    c.valid = basket->display_changes() == now;
    return &c.elements;
}

void traverse(Zor_basket_rec* basket, Walk_data& w)
{
    if (basket == nullptr)
        return;
    if (const std::vector<Zor_object*>* elements = cached_elements(basket)) {
        // As the walk below sees them: neither deleted nor hidden.
        for (Zor_object* o : *elements)
            if (!o->deleted_on() && !o->get_flag(flag_hidden_effect))
                visit(o, &w);
        return;
    }
    // One pass over the objects: the element kinds are told apart by class.
    basket->traverse_by_type(nullptr, nullptr, false, true, false, false, visit, &w);
}

}  // namespace

void d2con_tracing_follow_entries() { dbm_add_object_entry_listener(note_entry); }

bool d2con_contour_tracing_action(const Zor_action* action)
{
    return action != nullptr && action->get_node() == &n_d2con_contour_tracing;
}

bool d2con_tracing_action(const Zor_action* action)
{
    return action != nullptr &&
           (action->get_node() == &n_d2con_contour_tracing || action->get_node() == &n_d2con_plane_tracing);
}

MakeContSemanticList* d2con_tracing_semantic_list(Zor_action* action)
{
    if (!d2con_tracing_action(action))
        return nullptr;
    return static_cast<MakeContSemanticList*>(glob_zor_heap.get_data(action, list_key(action), &second_key));
}

void d2con_tracing_store_semantic_list(Zor_action* action, MakeContSemanticList* list)
{
    if (d2con_tracing_action(action))
        glob_zor_heap.put_data(list, action, list_key(action), &second_key);
}

void d2con_tracing_forget_semantic_list(Zor_action* action)
{
    if (d2con_tracing_action(action))
        glob_zor_heap.remove_data(action, list_key(action), &second_key);
}

DoubleLinkedList* d2con_tracing_undo_stack(Zor_action* action)
{
    if (!d2con_tracing_action(action))
        return nullptr;
    return static_cast<DoubleLinkedList*>(glob_zor_heap.get_data(action, &undo_stack_key, &second_key));
}

void d2con_tracing_store_undo_stack(Zor_action* action, DoubleLinkedList* stack)
{
    if (d2con_tracing_action(action))
        glob_zor_heap.put_data(stack, action, &undo_stack_key, &second_key);
}

void d2con_tracing_forget_undo_stack(Zor_action* action)
{
    if (d2con_tracing_action(action))
        glob_zor_heap.remove_data(action, &undo_stack_key, &second_key);
}

Zor_par* d2con_tracing_first_part(Zor_action* action)
{
    Zor_star* star = parts_of(action);
    return star != nullptr ? star->first() : nullptr;
}

Zor_par* d2con_tracing_last_part(Zor_action* action)
{
    Zor_star* star = parts_of(action);
    return star != nullptr ? star->last() : nullptr;
}

Zor_par* d2con_tracing_part_par(Zor_par* part, const zor_node_rec* node)
{
    auto* seq = dynamic_cast<Zor_sequence*>(part);
    for (Zor_par* p = seq != nullptr ? seq->first() : nullptr; p != nullptr; p = p->get_next())
        if (p->get_node() == node)
            return p;
    return nullptr;
}

void d2con_tracing_set_current_part(Zor_action* action, Zor_par* part)
{
    if (!d2con_tracing_action(action))
        return;
    if (part != nullptr)
        glob_zor_heap.put_data(part, action, &current_part_key, &second_key);
    else
        glob_zor_heap.remove_data(action, &current_part_key, &second_key);
}

Zor_par* d2con_tracing_current_part(Zor_action* action)
{
    if (!d2con_tracing_action(action))
        return nullptr;
    // Only while the star still holds it: the dialog drops the entry it
    // asked when the repetition ends.
    const void* part = glob_zor_heap.get_data(action, &current_part_key, &second_key);
    Zor_star* star = parts_of(action);
    for (Zor_par* p = star != nullptr && part != nullptr ? star->first() : nullptr; p != nullptr; p = p->get_next())
        if (p == part)
            return p;
    return d2con_tracing_last_part(action);
}

int32_t d2con_tracing_part_count(Zor_action* action)
{
    Zor_star* star = parts_of(action);
    int32_t n = 0;
    for (Zor_par* part = star != nullptr ? star->first() : nullptr; part != nullptr; part = part->get_next())
        ++n;
    return n;
}

bool d2con_tracing_part_is_open(Zor_action* action)
{
    if (!d2con_contour_tracing_action(action))
        return false;
    Zor_par* open =
        d2con_tracing_part_par(d2con_tracing_current_part(action), &n_d2con_contour_tracing_parts_seq_open);
    return open != nullptr && open->get_enum() != nullptr && open->get_enum() != &n_d2con_form_not_open;
}

void d2con_tracing_unset_inputs(Zor_action* action)
{
    Zor_par* part = d2con_tracing_current_part(action);
    if (part == nullptr)
        return;
    if (d2con_contour_tracing_action(action)) {
        for (const zor_node_rec* node :
             {&n_d2con_contour_tracing_parts_seq_start, &n_d2con_contour_tracing_parts_seq_end,
              &n_d2con_contour_tracing_parts_seq_undo, &n_d2con_contour_tracing_parts_seq_help})
            unset_par(part, node);
    } else {
        for (const zor_node_rec* node : {&n_d2con_plane_tracing_parts_seq_start, &n_d2con_plane_tracing_parts_seq_undo,
                                         &n_d2con_plane_tracing_parts_seq_help})
            unset_par(part, node);
    }
}

void d2con_tracing_unset_parts(Zor_action* action)
{
    Zor_star* star = parts_of(action);
    if (star == nullptr)
        return;
    for (Zor_par* part = star->first(); part != nullptr; part = part->get_next()) {
        if (auto* seq = dynamic_cast<Zor_sequence*>(part))
            for (Zor_par* p = seq->first(); p != nullptr; p = p->get_next())
                p->unset();
        part->unset();
    }
}

DoubleLinkedList* d2con_tracing_new_undo_stack() { return new DoubleLinkedList; }

void d2con_tracing_free_undo_stack(DoubleLinkedList* stack)
{
    if (stack == nullptr)
        return;
    for (DoubleListData* link = stack->first; link != nullptr; link = link->next)
        delete static_cast<UndoTracingInfoRec*>(link->data);
    stack->releaseLinks();
    delete stack;
}

void d2con_tracing_push_marker(DoubleLinkedList* stack, bool open)
{
    if (stack == nullptr)
        return;
    auto* marker = new UndoTracingInfoRec;
    marker->kind = 0;
    marker->open = open ? 1 : 0;
    stack->append(marker);
}

void d2con_tracing_push_click(DoubleLinkedList* stack, const GDGVector& point, void* viewport, Zor_object* world)
{
    if (stack == nullptr)
        return;
    auto* click = new UndoTracingInfoRec;
    click->kind = 1;
    click->point = point;
    click->viewport = viewport;
    click->world = world;
    stack->append(click);
}

int d2con_tracing_trailing_clicks(const DoubleLinkedList* stack)
{
    if (stack == nullptr || stack->isEmpty())
        return -1;
    int n = 0;
    for (DoubleListData* link = stack->last; link != nullptr; link = link->prev) {
        if (static_cast<UndoTracingInfoRec*>(link->data)->kind == 0)
            break;
        ++n;
    }
    return n;
}

namespace {

UndoTracingInfoRec* top(DoubleLinkedList* stack) { return static_cast<UndoTracingInfoRec*>(stack->lastData()); }

void pop(DoubleLinkedList* stack)
{
    UndoTracingInfoRec* r = top(stack);
    stack->remove(r);
    delete r;
}

void drop_trailing(DoubleLinkedList* stack, uint8_t kind)
{
    while (!stack->isEmpty() && top(stack)->kind == kind)
        pop(stack);
}

}  // namespace

void d2con_tracing_drop_open_segment(DoubleLinkedList* stack)
{
    if (stack == nullptr)
        return;
    drop_trailing(stack, 1);
    drop_trailing(stack, 0);
}

void d2con_tracing_undo_last_click(DoubleLinkedList* stack)
{
    if (stack == nullptr || stack->isEmpty())
        return;
    if (top(stack)->kind == 1) {
        pop(stack);
        if (d2con_tracing_trailing_clicks(stack) == 0)
            drop_trailing(stack, 0);
        return;
    }
    drop_trailing(stack, 0);
    if (!stack->isEmpty() && top(stack)->kind == 1)
        pop(stack);
}

MakeContSemanticList* d2con_tracing_new_semantic_list(bool contour_tracing)
{
    auto* list = new MakeContSemanticList;
    list->flags = contour_tracing ? MakeContSemanticList::isContourTracing : 0;
    list->allElementList = new MakeContObjectList;
    return list;
}

void d2con_tracing_free_semantic_list(MakeContSemanticList* list)
{
    if (list == nullptr)
        return;
    for (DoubleListData* link = list->first; link != nullptr; link = link->next) {
        auto* s = static_cast<MakeContSemantics*>(link->data);
        d2con_trace_destroy(*s);
        delete s;
    }
    list->releaseLinks();
    for (DoubleListData* link = list->allElementList->first; link != nullptr; link = link->next)
        MakeContObject::destroy(static_cast<MakeContObject*>(link->data));
    list->allElementList->releaseLinks();
    delete list->allElementList;
    delete list;
}

void d2con_tracing_read_settings(MakeContSemantics& s, Zor_action* action, bool with_form)
{
    MakeContSemanticList* list = s.parentList;
    if (list == nullptr || action == nullptr)
        return;
    const bool contour = d2con_contour_tracing_action(action);
    const auto set = [&](uint8_t flag, bool on) {
        list->flags = static_cast<uint8_t>(on ? list->flags | flag : list->flags & ~flag);
    };
    zor_node_rec* style = action->select_enum_par(contour ? &n_d2con_contour_tracing_style : &n_d2con_plane_tracing_style);
    zor_node_rec* size =
        action->select_enum_par(contour ? &n_d2con_contour_tracing_draworscreen : &n_d2con_plane_tracing_draworscreen);
    set(MakeContSemanticList::solidOnly, style == &n_d2con_elem_style_is_solid);
    set(MakeContSemanticList::screenObjectsOnly, size == &n_d2con_size_is_screen);
    zor_node_rec* overlap = contour ? action->select_enum_par(&n_d2con_contour_tracing_overlap_crossing) : nullptr;
    set(MakeContSemanticList::overlapCrossing, overlap != nullptr && overlap != &n_d2con_overlap_cross_forbidden);
    if (!with_form)
        return;
    const bool closed = !contour || !d2con_tracing_part_is_open(action);
    s.flags = static_cast<uint8_t>(closed ? s.flags | MakeContSemantics::closedContour
                                          : s.flags & ~MakeContSemantics::closedContour);
}

MakeContSemantics* d2con_tracing_new_contour(MakeContSemanticList* list, Zor_action* action)
{
    if (list == nullptr)
        return nullptr;
    auto* s = new MakeContSemantics;
    d2con_trace_init(*s, (list->flags & MakeContSemanticList::isContourTracing) != 0);
    s->parentList = list;
    list->append(s);
    d2con_tracing_read_settings(*s, action);
    return s;
}

MakeContSemantics* d2con_tracing_last_contour(MakeContSemanticList* list)
{
    return list != nullptr ? static_cast<MakeContSemantics*>(list->lastData()) : nullptr;
}

namespace {

void discard_list(Zor_action* action)
{
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    if (list == nullptr)
        return;
    if ((list->flags & MakeContSemanticList::protocolWasOn) != 0 && !dbm_protocol_on())
        dbm_toggle_protocol(true);
    d2con_tracing_forget_semantic_list(action);
    d2con_tracing_free_semantic_list(list);
}

}  // namespace

void d2con_tracing_restart(Zor_action* action)
{
    if (!d2con_tracing_action(action))
        return;
    discard_list(action);
    MakeContSemanticList* list = d2con_tracing_new_semantic_list(d2con_contour_tracing_action(action));
    // The picks are not journalled one by one: the action they make is.
    if (dbm_protocol_on()) {
        list->flags |= MakeContSemanticList::protocolWasOn;
        dbm_toggle_protocol(false);
    }
    d2con_tracing_store_semantic_list(action, list);
}

void d2con_tracing_finish(Zor_action* action)
{
    discard_list(action);
    d2con_tracing_set_current_part(action, nullptr);
    DoubleLinkedList* stack = d2con_tracing_undo_stack(action);
    d2con_tracing_forget_undo_stack(action);
    d2con_tracing_free_undo_stack(stack);
}

bool d2con_tracing_same_world(Zor_object* element, const MakeContSemanticList& list)
{
    if (!is_element(element))
        return false;
    const world_2d_rec* mine = d2con_world_record_of(list.world);
    const world_2d_rec* theirs = d2con_world_record_of(world_of(element));
    if (mine == nullptr || theirs == nullptr)
        return false;
    if (mine == theirs)
        return true;
    const auto near = [](double a, double b) { return std::fabs(a - b) < world_tolerance; };
    if (!near(theirs->scale, mine->scale))
        return false;
    if (!GDGVectorEqual(theirs->origin, theirs->view_position) || !GDGVectorEqual(mine->origin, mine->view_position))
        return false;
    if (!near(theirs->scale_x, 1.0) || !near(theirs->scale_y, 1.0))
        return false;
    // The candidate's world must be turned as the tracing's is.
    return near(std::remainder(theirs->a - mine->a, 2.0 * std::numbers::pi), 0.0);
}

bool d2con_tracing_solid_filter(Zor_object* element, const MakeContSemanticList& list)
{
    if ((list.flags & MakeContSemanticList::solidOnly) == 0)
        return true;
    const D23bs_styletype_rec* style = nullptr;
    if (const D2con_line_rec* l = zor_record_of<D2con_line>(element))
        style = &l->style;
    else if (const D2con_cir_rec* c = zor_record_of<D2con_circle>(element))
        style = &c->style;
    else if (const D2con_ellips_rec* e = zor_record_of<D2con_ellips>(element))
        style = &e->style;
    return style != nullptr && style->get_style_kind() == D23bs_styletype_rec::style_solid;
}

void d2con_tracing_collect_elements(MakeContSemanticList& list, Zor_basket_rec* basket, D2con_tracing_shown shown)
{
    Walk_data w{&list, shown};
    traverse(basket, w);
}

Zor_object* d2con_tracing_start_candidate(MakeContSemanticList& list, Zor_basket_rec* basket, const GDGVector& view,
                                          D2con_tracing_shown shown)
{
    Walk_data w{&list, shown};
    w.search = true;
    w.view = view;
    if (!list.allElementList->isEmpty()) {
        // The candidates are in worlds that map the view alike: one
        // conversion serves them all.
        GDGVector at = view;
        if (world_2d_rec* world = d2con_world_record_of(list.world))
            world->view_to_intern(&at);
        for (DoubleListData* link = list.allElementList->first; link != nullptr; link = link->next) {
            auto* e = static_cast<MakeContObject*>(link->data);
            if (!passes(e->object, w, false))
                continue;
            const double d = e->distanceFromVector(at);
            if (d < w.best) {
                w.best = d;
                w.nearest = e->object;
            }
        }
        return w.nearest;
    }
    traverse(basket, w);
    return w.nearest;
}

Zor_object* d2con_tracing_element_world(Zor_object* element) { return world_of(element); }

Zor_object* d2con_tracing_gather(MakeContSemanticList& list, Zor_basket_rec* basket, const GDGVector& view,
                                 D2con_tracing_shown shown)
{
    std::vector<Zor_object*> all;
    Walk_data w{&list, shown};
    w.gathered = &all;
    traverse(basket, w);
    // Each element made once: measured for the start, then kept when its
    // world maps like the start element's. Most elements share a few
    // worlds: each world's record and its test are looked up when the
    // world changes from one element to the next.
    struct Made {
        MakeContObject* element;
        Zor_object* world;
    };
    std::vector<Made> made;
    made.reserve(all.size());
    MakeContObject* nearest = nullptr;
    double best = 1e300;
    Zor_object* converted_in = nullptr;
    GDGVector at = view;
    for (Zor_object* o : all) {
        MakeContObject* e = MakeContObject::create(o);
        Zor_object* world = world_of(o);
        made.push_back({e, world});
        if (world != converted_in) {
            at = view;
            if (world_2d_rec* w = d2con_world_record_of(world))
                w->view_to_intern(&at);
            converted_in = world;
        }
        const double d = e->distanceFromVector(at);
        if (d < best) {
            best = d;
            nearest = e;
        }
        // While the record is at hand: the box index of the candidates
        // asks every box.
        e->makeBox();
    }
    Zor_object* start = nearest != nullptr ? nearest->object : nullptr;
    if (start != nullptr)
        list.world = world_of(start);
    bool judged = false;
    bool same = false;
    Zor_object* judged_world = nullptr;
    for (const Made& m : made) {
        if (start != nullptr && (!judged || m.world != judged_world)) {
            same = d2con_tracing_same_world(m.element->object, list);
            judged = true;
            judged_world = m.world;
        }
        if (start != nullptr && same)
            list.allElementList->append(m.element);
        else
            MakeContObject::destroy(m.element);
    }
    return start;
}

void d2con_tracing_set_undo_dummy(Zor_action* action)
{
    const bool contour = d2con_contour_tracing_action(action);
    Zor_par* undo = d2con_tracing_part_par(d2con_tracing_current_part(action), contour
                                                                              ? &n_d2con_contour_tracing_parts_seq_undo
                                                                              : &n_d2con_plane_tracing_parts_seq_undo);
    if (undo == nullptr)
        return;
    MakeContSemanticList* list = d2con_tracing_semantic_list(action);
    Zor_key key;
    if (auto* pick = dynamic_cast<Basic_selection_rec*>(undo->access_value(key))) {
        for (zor_viewport_coord* at : {&pick->press, &pick->release}) {
            at->x = at->y = 1.0;
            at->viewport = list != nullptr ? list->viewport : nullptr;
        }
    }
    undo->update_value(key);
}
