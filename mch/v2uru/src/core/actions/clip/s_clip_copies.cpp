// The annotation copies of a model clip (see s_clip_copies.h).

#include "v2uru_core/s_clip_copies.h"

#include "v2uru_core/o_measure.h"
#include "v2uru_core/o_symbol.h"
#include "v2uru_core/o_text.h"
#include "v2uru_schema/v2uru_nodes_objects.h"

#include "d2con_core/s_clip_manager.h"
#include "d2con_core/s_globals.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"

#include <cmath>

namespace {

// Takes measures, symbols and texts into the target model of a running model clip. Each copy
// function asks new_copy for an empty object of the source's class, makes that model current,
// copies the property objects, takes over the source record and then exchanges properties and
// world. The matching convert function then recomputes points, lengths and angles, and the object
// is updated, closed and drawn. The convert functions change many fields of the copy in place, so
// the copy must already hold the source's values and may be converted once only. Target basket and
// world come from the clip manager.
constexpr double full_turn = 6.283185307179586;

// When no record is found for the world, a default record with static lifetime stands in, so the
// returned reference stays valid after the call.
const world_2d_rec& world_or_plain(Zor_object* world)
{
    static const world_2d_rec plain;
    const world_2d_rec* w = d2con_world_record_of(world);
    return w != nullptr ? *w : plain;
}

double clip_length(double length, Zor_object* source_world)
{
    return globals_d2con_get_clip_manager().to_target_length(world_or_plain(source_world), length);
}

void clip_point(GDGVector& p, Zor_object* source_world) { p = v2uru_clip_point(p.x, p.y, p.z, source_world); }

// A copy is made only while a model clip collects, and never of what the
// clip made itself (the new model may be drawn while the run lasts).
Zor_basket_rec* target_for(Zor_object* source)
{
    clip_manager_D2con& m = globals_d2con_get_clip_manager();
    if (source == nullptr || !m.in_model_clip() || m.get_basket() == nullptr || m.get_world() == nullptr)
        return nullptr;
    if (source->get_basket() == m.get_basket())
        return nullptr;
    return m.get_basket();
}

// A property object taken over by value into the target model, closed.
Zor_object* copy_by_value(Zor_basket_rec* into, Zor_object* property)
{
    // An absent property gives null, and the callers hand that null on to SET_PROPERTY as the
    // copy's value.
    if (property == nullptr || property->get_main_type() == nullptr)
        return nullptr;
    Zor_object* copy = dbm_create_object(into, property->get_main_type());
    if (copy == nullptr)
        return nullptr;
    copy->copy_objvals(property);
    copy->close(true, true);
    return copy;
}

// The target model and a new object of the source's class in it; none
// outside a model clip.
template <class Object>
Object* new_copy(Zor_object* source, zor_node_rec* type, Zor_basket_rec*& into,
                 const typename Object::record_type*& from)
{
    // The cast of a null source gives null, so callers need no test of their own. The output
    // parameter into is set even when the call fails, so only the returned pointer tells whether
    // there is a copy to fill.
    auto* object = dynamic_cast<Object*>(source);
    into = target_for(source);
    if (object == nullptr || object->record() == nullptr || into == nullptr)
        return nullptr;
    from = object->record();
    return dynamic_cast<Object*>(dbm_create_object(into, type));
}

// The target model is current while its objects are made.
class In_target {
public:
    // Restoring in the destructor brings the previous basket back on every way out of a copy
    // function. Copying is forbidden because a second destructor would restore it again at another
    // time.
    explicit In_target(Zor_basket_rec* into) : previous_(dbm_set_active_basket(into)) {}
    In_target(const In_target&) = delete;
    In_target& operator=(const In_target&) = delete;
    ~In_target() { dbm_set_active_basket(previous_); }

private:
    Zor_basket_rec* previous_;
};

}  // namespace

double v2uru_clip_angle_into(double angle, double target_world_angle)
{
    // fmod keeps the sign of the difference, so the result lies strictly between minus and plus
    // one full turn: 0.5 into a world turned by 1.0 gives -0.5, not 5.78, while 7.0 into one
    // turned by 0.5 gives about 0.217.
    return std::fmod(angle - target_world_angle, full_turn);
}

double v2uru_clip_angle(double angle)
{
    // Without a target world record the rotation counts as zero, and the angle is merely reduced
    // by whole turns.
    const world_2d_rec* target = d2con_world_record_of(globals_d2con_get_clip_manager().get_world());
    return v2uru_clip_angle_into(angle, target != nullptr ? target->a : 0.0);
}

GDGVector v2uru_clip_point(double x, double y, double z, Zor_object* source_world)
{
    return globals_d2con_get_clip_manager().to_target_point(world_or_plain(source_world), GDGVector(x, y, z));
}

void v2uru_clip_convert_measure(const V2uru_measure_rec& source, V2uru_measure_rec& copy)
{
    // The world must come from the source record: the caller has already put the target world into
    // the copy.
    Zor_object* w = source.world;
    // The offset is converted as two separate lengths, not as a point.
    copy.trans.x = clip_length(source.trans.x, w);
    copy.trans.y = clip_length(source.trans.y, w);
    // The reference angle's "not given" mark is no angle.
    if (source.ref_angle != measure_rec::unset_angle)
        copy.ref_angle = v2uru_clip_angle(source.ref_angle);
    copy.a = v2uru_clip_angle(source.a);
    copy.radius = clip_length(source.radius, w);
    copy.line_dist = clip_length(source.line_dist, w);
    for (GDGVector* p : {&copy.p1, &copy.p2, &copy.p3, &copy.p4, &copy.p5})
        clip_point(*p, w);
    for (witness_line_rec* line : {&copy.witness1, &copy.witness2}) {
        // Bounded by the array size as well as by the stored count, so a count that is too large
        // cannot run past the array.
        for (int i = 0; i < line->npoints && i < witness_line_rec::max_points; ++i)
            clip_point(line->points[i], w);
        // Each clip has two points, so three clips mean indices 0 to 5.
        if (line->clip_points != nullptr)
            for (int32_t i = 0; i < 2 * line->nclips; ++i)
                clip_point(line->clip_points[i], w);
    }
    if (copy.warc_points != nullptr)
        for (int i = 0; i < 6; ++i)
            clip_point(copy.warc_points[i], w);
}

void v2uru_clip_convert_symbol(const V2uru_symbol_rec& source, V2uru_symbol_rec& copy)
{
    Zor_object* w = source.world;
    // The kind decides which points are positions. A cone converts point1 alone, a form place or
    // reference point1 and point2, a weld point5 and point6, and the other kinds point1 to point3.
    const int32_t k = source.kind;
    // A weld's point1 is a vector and is converted further down as lengths; treating it as a
    // position here would convert it twice.
    if (k != symbol_rec::kind_weld)
        clip_point(copy.point1, w);
    if (k != symbol_rec::kind_cone && k != symbol_rec::kind_weld && k != symbol_rec::kind_formplace &&
        k != symbol_rec::kind_reference) {
        clip_point(copy.point2, w);
        clip_point(copy.point3, w);
    }
    if (k == symbol_rec::kind_formplace || k == symbol_rec::kind_reference)
        clip_point(copy.point2, w);
    if (k == symbol_rec::kind_weld) {
        clip_point(copy.point5, w);
        clip_point(copy.point6, w);
        // The weld's column vectors.
        for (GDGVector* p : {&copy.point1, &copy.point2, &copy.point3, &copy.point4}) {
            // Only x and y are scaled; z stays as copied.
            p->x = clip_length(p->x, w);
            p->y = clip_length(p->y, w);
        }
    }
    copy.angle = v2uru_clip_angle(source.angle);
    Zor_object* target = globals_d2con_get_clip_manager().get_world();
    if (k == symbol_rec::kind_section || k == symbol_rec::kind_sectionline) {
        // Both lists are walked in step and the shorter one ends the loop. Each point is converted
        // from the world stored with it, which need not be the symbol's own.
        const symbol_point_entry* from = source.section_points;
        for (symbol_point_entry* e = copy.section_points; e != nullptr && from != nullptr;
             e = e->get_next(), from = from->get_next()) {
            // The copy's entry holds its own copy of the point already.
            e->point.world = target;
            e->point.set_point(v2uru_clip_point(from->point.x, from->point.y, from->point.z, from->point.world));
        }
    }
    if (k == symbol_rec::kind_weld) {
        const weld_pts_rec* from = source.weld_points;
        // These entries are converted from the symbol's world, unlike the section points above.
        for (weld_pts_rec* e = copy.weld_points; e != nullptr && from != nullptr;
             e = e->get_next(), from = from->get_next())
            e->point = v2uru_clip_point(from->point.x, from->point.y, from->point.z, w);
    }
}

void v2uru_clip_convert_text(const V2uru_text_rec& source, V2uru_text_rec& copy)
{
    Zor_object* w = source.world;
    clip_point(copy.position, w);
    copy.height = clip_length(source.height, w);
    copy.angle = v2uru_clip_angle(source.angle);
    // A frame's column widths are model lengths too; between worlds of one
    // scale they stay exactly as they were.
    const world_2d_rec* target = d2con_world_record_of(globals_d2con_get_clip_manager().get_world());
    // A missing target record counts as scale 1. Scales differing by at most 0.00001 are treated
    // as equal, so 1.0 and 1.000005 leave the widths alone.
    const double target_scale = target != nullptr ? target->scale : 1.0;
    if (!source.framed || std::fabs(world_or_plain(w).scale - target_scale) <= 0.00001)
        return;
    for (stringframe_rec* column = copy.lines; column != nullptr; column = column->next)
        column->width = clip_length(column->width, w);
}

void v2uru_copy_measure_to_clip_model(Zor_object* source)
{
    Zor_basket_rec* into = nullptr;
    const V2uru_measure_rec* source_record = nullptr;
    // Null here means no clip is collecting, the source already lies in the target model, or it is
    // no measure with a record; nothing is made then.
    V2uru_measure* copy = new_copy<V2uru_measure>(source, &n_v2uru_measure, into, source_record);
    if (copy == nullptr)
        return;
    const V2uru_measure_rec& from = *source_record;
    // Stays in force until the function returns, so the closing and drawing at the end also run
    // with the target model current.
    In_target current(into);
    // The carriers of the texts and text properties first, in this order.
    Zor_object* properties[] = {copy_by_value(into, from.pre),    copy_by_value(into, from.post),
                                copy_by_value(into, from.comment), copy_by_value(into, from.italic),
                                copy_by_value(into, from.mode),    copy_by_value(into, from.h)};
    // Paired by index with the properties above; a change of order in one array must be made in
    // the other too.
    zor_node_rec* nodes[] = {&n_v2uru_measure_pre,    &n_v2uru_measure_post, &n_v2uru_measure_comment,
                             &n_v2uru_measure_italic, &n_v2uru_measure_mode, &n_v2uru_measure_h};
    Zor_key key;
    V2uru_measure_rec* r = copy->access_geo(key);
    // Has to come before the properties and the world are set, since it would overwrite them with
    // the source's.
    r->COPY(&from, 0);
    for (int i = 0; i < 6; ++i)
        copy->SET_PROPERTY(nodes[i], properties[i]);
    r->world = globals_d2con_get_clip_manager().get_world();
    v2uru_clip_convert_measure(from, *r);
    // Ends the access opened with the same key, after the last change to the record and before the
    // object is drawn.
    copy->update_geo(key, false);
    pcl_dialog().close_and_draw_object(copy);
}

void v2uru_copy_symbol_to_clip_model(Zor_object* source)
{
    Zor_basket_rec* into = nullptr;
    const V2uru_symbol_rec* source_record = nullptr;
    V2uru_symbol* copy = new_copy<V2uru_symbol>(source, &n_v2uru_symbol, into, source_record);
    if (copy == nullptr)
        return;
    const V2uru_symbol_rec& from = *source_record;
    In_target current(into);
    Zor_object* italic = copy_by_value(into, from.italic);
    Zor_object* modus = copy_by_value(into, from.mode);
    Zor_object* height = copy_by_value(into, from.height);
    Zor_object* target = globals_d2con_get_clip_manager().get_world();
    Zor_key key;
    V2uru_symbol_rec* r = copy->access_geo(key);
    r->COPY(&from, 0);
    // An extra world that is the symbol's own follows it into the target
    // world; another one is copied into the target model.
    for (Zor_object** extra : {&r->world1, &r->world2}) {
        // An extra world that is not given stays empty. The comparison uses the source record's
        // world, because the pointers just taken over still refer to the source's worlds.
        if (*extra == nullptr)
            continue;
        *extra = *extra == from.world ? target : copy_by_value(into, *extra);
    }
    copy->SET_PROPERTY(&n_v2uru_symbol_italic, italic);
    copy->SET_PROPERTY(&n_v2uru_symbol_modus, modus);
    copy->SET_PROPERTY(&n_v2uru_symbol_height, height);
    // Set only on the copy; the source record keeps its world, from which the conversion on the
    // next line starts.
    r->world = target;
    v2uru_clip_convert_symbol(from, *r);
    copy->update_geo(key, false);
    pcl_dialog().close_and_draw_object(copy);
}

void v2uru_copy_text_to_clip_model(Zor_object* source)
{
    Zor_basket_rec* into = nullptr;
    const V2uru_text_rec* source_record = nullptr;
    V2uru_text* copy = new_copy<V2uru_text>(source, &n_v2uru_text, into, source_record);
    if (copy == nullptr)
        return;
    const V2uru_text_rec& from = *source_record;
    In_target current(into);
    // Only these two are property objects here. The text's height is a plain number in the record
    // and is scaled by v2uru_clip_convert_text.
    Zor_object* italic = copy_by_value(into, from.italic);
    Zor_object* mode = copy_by_value(into, from.mode);
    Zor_key key;
    V2uru_text_rec* r = copy->access_geo(key);
    r->COPY(&from, 0);
    copy->SET_PROPERTY(&n_v2uru_text_italic, italic);
    copy->SET_PROPERTY(&n_v2uru_text_mode, mode);
    // Follows the takeover of the record, which brought the source's world along.
    r->world = globals_d2con_get_clip_manager().get_world();
    v2uru_clip_convert_text(from, *r);
    copy->update_geo(key, false);
    pcl_dialog().close_and_draw_object(copy);
}
