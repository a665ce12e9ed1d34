// The lists of a clip run (see s_clip_list.h).

#include "d2con_core/s_clip_list.h"

#include "d2con_core/s_clip_areas.h"

#include "d2con_values/s_record_pools.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_spline_rec.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_pools.h"

#include <cstdlib>

// Implements the doubly linked list that carries curves, areas and model records through a clip
// run. An element holds an untyped payload and a type number, and release_payload uses that number
// to pick the matching way to free it. The list has one built-in cursor, act, shared by first,
// next, prev and remove_current, so two walks over the same list disturb each other. Removing or
// clearing elements leaves their payloads to whoever took them; discard frees the payloads as
// well.
D2CON_DEFINE_RECORD_POOL(clip_list_elem, "clip_list_elem")
D2CON_DEFINE_RECORD_POOL(clip_list, "clip_list")

const char* d2con_clip_elem_type_name(int32_t type)
{
    // Indexed directly by type, so the order must match the enum, with ISZor_object last. A new
    // type needs its name at the same position, otherwise the lookup is off or runs past the
    // table.
    static const char* const names[] = {"notdefined",       "ISGDGLine",        "ISGDGArc",
                                        "ISGDGElliptic",    "ISGDGSpline",      "ISGDGCurve_rec",
                                        "ISD2con_line_rec", "ISD2con_cir_rec",  "ISD2con_ellips_rec",
                                        "ISD2con_spline_rec", "ISD2con_plane_rec", "ISZor_object"};
    if (type < 0 || type > ISZor_object)
        return "invalid enum elem_typ";
    return names[type];
}

// Resets the links without informing any neighbours, so it is meant for elements not yet in a
// list.
void clip_list_elem::set(void* payload, int32_t type)
{
    is_output = 1;
    elem_typ = type;
    prv = nullptr;
    nxt = nullptr;
    src = payload;
}

namespace {

// The element objects of a clipped plane are temporary model objects that
// the run's temp_object_list owns and frees: the plane only lets go of them.
void forget_planepart_objects(planepart_rec* part)
{
    for (; part != nullptr; part = part->nxt) {
        forget_planepart_objects(part->first_inner);
        for (contourelement_rec* e = part->first_element; e != nullptr; e = e->nxt) {
            e->el = nullptr;
            e->original = nullptr;
        }
    }
}

}  // namespace

// Frees the payload by its type and clears src, so a second call does nothing. An unknown type
// returns early and keeps src.
void clip_list_elem::release_payload()
{
    if (src == nullptr)
        return;
    switch (elem_typ) {
    case notdefined:
    case ISGDGSpline:
        std::free(src);
        break;
    case ISGDGLine:
        GDGLineFree(static_cast<GDGLine*>(src));
        break;
    case ISGDGArc:
        GDGArcFree(static_cast<GDGArc*>(src));
        break;
    case ISGDGElliptic:
        GDGEllipticFree(static_cast<GDGElliptic*>(src));
        break;
    case ISGDGCurve_rec:
        curve_rec::release(static_cast<curve_rec*>(src));
        break;
    case ISD2con_line_rec:
        delete static_cast<D2con_line_rec*>(src);
        break;
    case ISD2con_cir_rec:
        delete static_cast<D2con_cir_rec*>(src);
        break;
    case ISD2con_ellips_rec:
        delete static_cast<D2con_ellips_rec*>(src);
        break;
    case ISD2con_spline_rec:
        delete static_cast<D2con_spline_rec*>(src);
        break;
    case ISD2con_plane_rec: {
        auto* plane = static_cast<D2con_plane_rec*>(src);
        // Must come before release_planeparts, so that the plane no longer refers to element
        // objects owned by the temporary object list.
        forget_planepart_objects(plane->first_planepart);
        plane->release_planeparts();
        delete plane;
        break;
    }
    case ISZor_object:
        dbm_free_object(static_cast<Zor_object*>(src), 1);
        break;
    default:
        // Not a payload of ours: left alone.
        return;
    }
    src = nullptr;
}

clip_list_elem* clip_list::first()
{
    act = start;
    return act;
}

clip_list_elem* clip_list::last()
{
    act = end;
    return act;
}

// Once past the end the cursor is null and stays null until first or last sets it again.
clip_list_elem* clip_list::next()
{
    if (act == nullptr)
        return nullptr;
    act = act->nxt;
    return act;
}

clip_list_elem* clip_list::prev()
{
    if (act == nullptr)
        return nullptr;
    act = act->prv;
    return act;
}

// Leaves the cursor alone unless the list was empty, in which case the new element becomes
// current.
clip_list_elem* clip_list::append(void* payload, int32_t type)
{
    auto* e = new clip_list_elem;
    e->set(payload, type);
    if (start == nullptr) {
        start = end = act = e;
        return e;
    }
    clip_list_elem* tail = end;
    while (tail->nxt != nullptr)
        tail = tail->nxt;
    tail->nxt = e;
    e->prv = tail;
    end = e;
    return e;
}

// Since the element goes before the head, a forward walk already under way moves on without
// meeting it.
clip_list_elem* clip_list::prepend(void* payload, int32_t type)
{
    auto* e = new clip_list_elem;
    e->set(payload, type);
    if (start == nullptr) {
        start = end = act = e;
        return e;
    }
    clip_list_elem* head = start;
    while (head->prv != nullptr)
        head = head->prv;
    head->prv = e;
    e->nxt = head;
    start = e;
    return e;
}

// Deletes the element but not its payload. The cursor moves to the next element, or to the new
// tail if the tail was removed: in A, B, C, removing B leaves it on C, removing C leaves it on B.
// Removing a sole element makes it null.
void clip_list::remove_current()
{
    clip_list_elem* p = act;
    if (p == nullptr)
        return;
    act = p->nxt;
    if (p == start)
        start = p->nxt;
    // start has already been advanced, so null here means that the list is now empty.
    if (start == nullptr)
        end = nullptr;
    else if (p == end && end != start) {
        act = end;
        act = act->prv;
        end = act;
    }
    if (p->prv != nullptr)
        p->prv->nxt = p->nxt;
    if (p->nxt != nullptr)
        p->nxt->prv = p->prv;
    delete p;
}

int32_t clip_list::count() const
{
    int32_t n = 0;
    for (const clip_list_elem* e = start; e != nullptr; e = e->nxt)
        ++n;
    return n;
}

// For payloads that live on elsewhere: they are not freed here.
void clip_list::clear()
{
    while (start != nullptr) {
        clip_list_elem* e = start;
        start = e->nxt;
        // The old head is about to be deleted, so the new head must not point back to it.
        if (start != nullptr)
            start->prv = nullptr;
        delete e;
    }
    end = nullptr;
    act = nullptr;
}

// Like clear, but for a list that still owns its payloads.
void clip_list::discard()
{
    while (start != nullptr) {
        clip_list_elem* e = start;
        start = e->nxt;
        if (start != nullptr)
            start->prv = nullptr;
        e->release_payload();
        delete e;
    }
    end = nullptr;
    act = nullptr;
}
