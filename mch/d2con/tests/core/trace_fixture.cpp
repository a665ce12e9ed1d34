/*
 * Builds database objects for the contour tracing tests and drives the tracing over them. Each
 * builder registers the modules, creates its object in the active basket and edits the record
 * between access_geo and update_geo, which share one key. trace_candidates keeps the wrapped
 * elements twice, in a vector for access by index and in the list that fillCutPoints searches. The
 * cuts that trace_cuts reads come from fill_all, so that has to run first.
 */
#include "trace_fixture.h"

#include "obj_fixture.h"

#include "d2con_core/o_circle.h"
#include "d2con_core/o_ellips.h"
#include "d2con_core/o_line.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"

Zor_object* trace_line(double x1, double y1, double x2, double y2, int16_t limit)
{
    obj_register();
    auto* l = dynamic_cast<D2con_line*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_line));
    Zor_key key;
    D2con_line_rec* rec = l->access_geo(key);
    rec->set_two_points(GDGVector(x1, y1, 0), GDGVector(x2, y2, 0));
    rec->constr_type = limit;
    l->update_geo(key, false);
    return l;
}

Zor_object* trace_circle(double cx, double cy, double r, double start, double sweep)
{
    obj_register();
    auto* c = dynamic_cast<D2con_circle*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_circle));
    Zor_key key;
    D2con_cir_rec* rec = c->access_geo(key);
    rec->set(GDGVector(cx, cy, 0), r, 0.0, start, sweep);
    rec->update_arc_flag();
    c->update_geo(key, false);
    return c;
}

Zor_object* trace_ellips(double cx, double cy, double a, double b, double start, double sweep)
{
    obj_register();
    auto* e = dynamic_cast<D2con_ellips*>(dbm_create_object(dbm_get_active_basket(), &n_d2con_ellips));
    Zor_key key;
    D2con_ellips_rec* rec = e->access_geo(key);
    rec->set_checked(GDGVector(cx, cy, 0), 0.0, a, b);
    rec->start_angle = start;
    rec->arc_angle = sweep;
    // set_checked takes no angles, so start and sweep are stored by hand; orientation and arc flag
    // are worked out after them.
    rec->update_orientation();
    rec->arc = rec->is_arc();
    e->update_geo(key, false);
    return e;
}

trace_candidates::trace_candidates(std::initializer_list<Zor_object*> objects)
{
    for (Zor_object* o : objects) {
        elements.push_back(MakeContObject::create(o));
        list->append(elements.back());
    }
}

trace_candidates::~trace_candidates()
{
    // The elements go before the list; the wrapped Zor_objects are not deleted here.
    for (MakeContObject* e : elements)
        MakeContObject::destroy(e);
    delete list;
}

void trace_candidates::fill_all()
{
    for (MakeContObject* e : elements)
        e->fillCutPoints(list);
}

std::vector<MakeContCutPoint*> trace_cuts(const MakeContObject* e)
{
    std::vector<MakeContCutPoint*> cuts;
    for (DoubleListData* link = e->aCutList->first; link != nullptr; link = link->next)
        cuts.push_back(static_cast<MakeContCutPoint*>(link->data));
    return cuts;
}
