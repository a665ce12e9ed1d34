/*
 * Represents a filled plane as a tree of areas: each area has a chain of contour elements and a
 * list of inner areas. The plane owns the areas and elements, while the objects the elements refer
 * to are shared. Areas come from the model file or from a script; the script path ends in
 * install_areas, which drops open areas, tests for self-intersection, sorts the nesting and renews
 * the box. The file path takes boxes and orientations as stored. Methods that may change the tree
 * drop area_curves first.
 */
#include "d2con_values/v_plane_rec.h"

#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "s_record_io.h"

#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mes.h"

#include <cmath>

BASIC_DEFINE_POOL(D2con_plane_rec, "plane_rec")

D2con_plane_rec::D2con_plane_rec() = default;

// The tree belongs to this record and is released with it.
D2con_plane_rec::~D2con_plane_rec() { release_planeparts(); }

D2con_plane_rec& D2con_plane_rec::operator=(const D2con_plane_rec& other)
{
    area_curves.drop();
    // Without this test, assigning a plane to itself would release the very areas that are to be
    // copied.
    if (this != &other) {
        static_cast<g2d_drawable&>(*this) = other;
        static_cast<g2d_geometry&>(*this) = other;
        release_planeparts();
        plane_rec::copy_from(other);
        fill_color = other.fill_color;
        fill_style = other.fill_style;
    }
    return *this;
}

// The areas and elements are copied, the objects they refer to are shared.
BASIC_MEMBER_COPY(D2con_plane_rec)

void D2con_plane_rec::assign_geometry(const D2con_plane_rec& source)
{
    area_curves.drop();
    if (&source == this)
        return;
    // Takes over the areas and the world but not the fill colour and style, which operator= copies
    // as well.
    plane_rec::copy_from(source);
    copy_world(source);
}

namespace {
void find_in_areas(planepart_rec* first, dbm_object_ref_fn function, void* data)
{
    for (planepart_rec* p = first; p != nullptr; p = p->nxt) {
        for (contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            // The callback gets the address of the link and not just the object, so it can put
            // another object in its place. Empty links are passed over.
            if (e->el != nullptr)
                function(&e->el, data);
            if (e->original != nullptr)
                function(&e->original, data);
        }
        find_in_areas(p->first_inner, function, data);
    }
}

// The area's chain runs from its first element back to it.
bool chain_closes(const planepart_rec& p)
{
    // An area without elements has no last element and counts as open. So does a lone line from
    // (0,0) to (5,0), because its end does not meet its beginning.
    const contourelement_rec* last = p.last_element();
    if (last == nullptr || !gdg_points_equal(last->endpoint(), p.first_element->beginpoint()))
        return false;
    // Every element must have been sorted, and each one has to begin where its predecessor ends.
    // One gap in the middle is enough to refuse the whole area.
    for (const contourelement_rec* e = p.first_element; e != nullptr; e = e->nxt)
        if (e->sorted == contourelement_rec::not_sorted ||
            (e->prv != nullptr && !gdg_points_equal(e->prv->endpoint(), e->beginpoint())))
            return false;
    return true;
}

// Drops the areas of the chain that do not close (and, inside those that
// do, the inner ones that do not); false when one was dropped.
bool keep_closed_areas(planepart_rec*& first)
{
    bool all = true;
    for (planepart_rec* p = first; p != nullptr;) {
        // The successor is fetched first because p may be released below. first is a reference to
        // the owner's link, so dropping the head moves that link along too.
        planepart_rec* following = p->nxt;
        if (!chain_closes(*p)) {
            if (p == first)
                first = following;
            p->unlink();
            planepart_rec::release(p);
            all = false;
        } else {
            // The recursive call must stand on the left. With all in front, the inner areas would
            // no longer be tested once an area had been dropped.
            all = keep_closed_areas(p->first_inner) && all;
        }
        p = following;
    }
    if (first != nullptr)
        first->prv = nullptr;
    return all;
}
}  // namespace

void D2con_plane_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The element links may be set to other objects here.
    area_curves.drop();
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
    find_in_areas(first_planepart, function, data);
}

zor_boolean D2con_plane_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "apply_tsf")) {
        // The areas are checked and sorted again after the transformation. The event counts as
        // handled whatever install_areas returns.
        install_areas();
        return true;
    }
    return d2con_box_or_val_event(node, data, box);
}

D2CON_NODE_OF(D2con_plane_rec, d2con_node_index::plane_rec)

// Two records are the same only when they are one record.
bool D2con_plane_rec::operator==(const Zor_value& other) const
{
    return basic_compare_stub(*this, other, "D2con_plane_rec");
}

bool D2con_plane_rec::install_areas(bool refuse_selfintersection)
{
    area_curves.drop();
    // The plane takes the world of the object behind its first element. If there is no element or
    // its value is not a drawable, the present world stays.
    if (first_planepart != nullptr && first_planepart->first_element != nullptr)
        if (const auto* drawable =
                dynamic_cast<const g2d_drawable*>(d2con_contour_element_value(first_planepart->first_element->el)))
            world = drawable->world;
    Zor_application* application = dbm_find_application("d2con");
    // Dropping some areas gives a warning, and the plane goes on with those that are left. It
    // fails only when none remains.
    if (!keep_closed_areas(first_planepart))
        mes_report_error(application, 85, dbm_class_warning, "Plane not created");
    if (first_planepart == nullptr) {
        mes_report_error(application, 46, dbm_class_warning, "Plane without valid planeparts");
        return false;
    }
    // The hook is asked first, so the intersection test does not run at all where
    // self-intersection is permitted.
    if (!d2con_hook_permit_selfintersect() && is_selfintersecting()) {
        if (!refuse_selfintersection) {
            // A plane that was made already is kept through the change.
            mes_report_error(application, 80, dbm_class_warning,
                             "Self intersecting planes are not allowed\ntrying to continue ...");
        } else {
            mes_report_error(application, 45, dbm_class_warning,
                             "Self intersecting planes are not allowed\nPlane not created");
            release_planeparts();
            return false;
        }
    }
    update_box(true);
    sort_nesting();
    // The model file reads no deeper tree: a plane it could not read back
    // is not made.
    if (planepart_rec::nesting_depth(first_planepart) > max_depth) {
        mes_report_error(application, 85, dbm_class_warning, "Plane not created");
        release_planeparts();
        return false;
    }
    for (planepart_rec* p = first_planepart; p != nullptr; p = p->nxt)
        p->set_orientation(0);
    update_box(true);
    return true;
}

// ---- model file --------------------------------------------------------------------------------

namespace {
// Size of an area with neither elements nor inner areas: 48 bytes for the box, 2 for the
// orientation and 4 for each of the two counts, 58 in all. It has to follow any change to what
// write_areas puts out per area.
constexpr std::size_t area_least_bytes = 6 * 8 + 2 + 4 + 4;

bool write_areas(Zor_mif_buffer_class* out, const planepart_rec* first)
{
    // The list is preceded by its length, and an empty list is written as a single 0. Each area is
    // followed directly by its own inner list, so the file holds the tree depth first.
    int32_t n = 0;
    for (const planepart_rec* p = first; p != nullptr; p = p->nxt)
        ++n;
    if (!out->put_int(n))
        return false;
    for (const planepart_rec* p = first; p != nullptr; p = p->nxt) {
        if (!d2con_put_box(out, p->box) || !out->write_short(static_cast<int16_t>(p->orientation)) ||
            !out->put_int(p->count_elements()))
            return false;
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            if (!d2con_write_contour_element(out, *e))
                return false;
        if (!write_areas(out, p->first_inner))
            return false;
    }
    return true;
}

// The areas read are linked into the tree at once: the reader may have
// noted the reference slots of their elements.
bool read_areas(Zor_mif_buffer_class* in, bool presence_bytes, int depth, planepart_rec** first)
{
    int32_t n = 0;
    // Even the innermost areas have an inner list, with count 0, which is read one level deeper. A
    // tree of three levels therefore reaches depth 3, and this must not exceed max_depth.
    if (depth > D2con_plane_rec::max_depth || !d2con_get_count(in, area_least_bytes, &n))
        return false;
    planepart_rec* last = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        boxing_rec area_box;
        int16_t orientation = 0;
        int32_t elements = 0;
        if (!d2con_get_box(in, &area_box) || !d2con_get_short(in, &orientation) ||
            !d2con_get_count(in, d2con_contour_element_least_bytes(presence_bytes), &elements))
            return false;
        auto* area = new planepart_rec;
        area->box = area_box;
        area->orientation = orientation;
        area->prv = last;
        if (last != nullptr)
            last->nxt = area;
        else
            *first = area;
        last = area;
        for (int32_t j = 0; j < elements; ++j) {
            auto* e = new contourelement_rec;
            // The element joins the area before its fields are read, so its links are already in
            // their final place. If reading fails, it is part of the tree and is not deleted here.
            area->append_element(e);
            if (!d2con_read_contour_element(in, presence_bytes, e))
                return false;
        }
        if (!read_areas(in, presence_bytes, depth + 1, &area->first_inner))
            return false;
    }
    return true;
}
}  // namespace

zor_boolean D2con_plane_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    return g2d_geometry::write_to_file(output) && d2con_put_box(out, box) && out->put_int(static_cast<int32_t>(fill_color)) &&
           out->put_char(static_cast<char>(fill_style.hidden)) && out->put_int(fill_style.hatch) &&
           out->put_double(dist) && out->put_double(alfa) && write_areas(out, first_planepart);
}

zor_boolean D2con_plane_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    area_curves.drop();
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    // These values are collected in locals, so a record that breaks off before the areas keeps the
    // old tree, box and fill.
    boxing_rec read_box;
    int32_t colour = 0, hatch = 0;
    uint8_t hidden = 0;
    double read_dist = 0.0, read_alfa = 0.0;
    if (!g2d_geometry::read_from_file(input) || !d2con_get_box(in, &read_box) || !d2con_get_int(in, &colour) ||
        !d2con_get_byte(in, &hidden) || !d2con_get_int(in, &hatch) || !d2con_get_double(in, &read_dist) ||
        !d2con_get_double(in, &read_alfa))
        return false;
    release_planeparts();
    box = read_box;
    fill_color = static_cast<uint32_t>(colour);
    fill_style.set_hidden(hidden);
    // A hatch outside the known range is ignored and the present one stays; the record is still
    // accepted.
    if (hatch >= D23bs_fillstyle_rec::hatch_no && hatch <= D23bs_fillstyle_rec::hatch_cross)
        fill_style.set_hatch(hatch);
    dist = read_dist;
    alfa = read_alfa;
    // Records from version 1 on carry presence bytes in their elements, which also changes the
    // least element size used to check the counts. The areas go straight into first_planepart, so
    // those read before a failure belong to the plane.
    return read_areas(in, d2con_record_version(input) >= 1, 0, &first_planepart);
}

// ---- script form -------------------------------------------------------------------------------

namespace {
constexpr double degree = 0.017453292519943295;

// An area becomes a group of box minimum, box maximum, orientation and one group of elements,
// followed by its inner areas as further entries of the same group. read_area expects this layout.
void store_areas(Kex_symbol_rec* group, const planepart_rec* first)
{
    for (const planepart_rec* p = first; p != nullptr; p = p->nxt) {
        Kex_symbol_rec area;
        kex_init_group_return(&area);
        d2con_store_point(&area, p->box.min);
        d2con_store_point(&area, p->box.max);
        basic_store_integer(&area, p->orientation);
        Kex_symbol_rec elements;
        kex_init_group_return(&elements);
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            d2con_store_contour_element(&elements, *e);
        kex_store_group_symbol(&area, &elements);
        store_areas(&area, p->first_inner);
        kex_store_group_symbol(group, &area);
    }
}

bool is_group_cell(Kex_symbol_rec* cell)
{
    // The readers use this to pass over entries that are not groups without treating them as
    // errors.
    D2con_group_items items(cell);
    return items.is_group;
}

// One area with its inner areas; none (and everything read into it
// released) when it fails. Every entry is consumed either way.
planepart_rec* read_area(Kex_symbol_rec* cell, int depth)
{
    D2con_group_items items(cell);
    if (!items.is_group || depth > D2con_plane_rec::max_depth)
        return nullptr;
    auto* area = new planepart_rec;
    int32_t orientation = 0;
    // Evaluation stops at the first entry that does not fit. An orientation other than 0, 1 or 2
    // is refused.
    bool ok = d2con_read_point(items.next(), &area->box.min) && d2con_read_point(items.next(), &area->box.max) &&
              d2con_read_integer(items.next(), &orientation) && orientation >= 0 && orientation <= 2;
    area->orientation = orientation;
    D2con_group_items elements(ok ? items.next() : nullptr);
    ok = ok && elements.is_group;
    while (elements.more()) {
        Kex_symbol_rec* entry = elements.next();
        if (!is_group_cell(entry))
            continue;
        auto* e = new contourelement_rec;
        if (!d2con_read_contour_element(entry, e)) {
            // This element was never appended, so releasing the area would not reach it and it has
            // to be deleted here.
            delete e;
            ok = false;
            continue;
        }
        area->append_element(e);
    }
    // An area needs at least one readable element; an empty element group makes it fail.
    ok = ok && area->first_element != nullptr;
    while (items.more()) {
        Kex_symbol_rec* entry = items.next();
        if (!is_group_cell(entry))
            continue;
        // A failed inner area makes the outer one fail too, so no area is returned with a hole
        // missing.
        if (planepart_rec* inner = read_area(entry, depth + 1))
            area->append_inner(inner);
        else
            ok = false;
    }
    if (!ok) {
        planepart_rec::release(area);
        return nullptr;
    }
    return area;
}
}  // namespace

void D2con_plane_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, box.min);
    d2con_store_point(cell, box.max);
    const world_2d_rec* w = d2con_world_record_of(world);
    // Distance and angle are written relative to the world. With scale_x 2 a dist of 10 is stored
    // as 5, and reading multiplies it back to 10. An angle of 90 degrees in a world turned by 30
    // is stored as 60. The test for 0 avoids the division.
    basic_store_real(cell, w != nullptr && w->scale_x != 0.0 ? dist / w->scale_x : dist);
    basic_store_real(cell, (alfa - (w != nullptr ? w->a : 0.0)) / degree);
    store_areas(cell, first_planepart);
}

zor_boolean D2con_plane_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    area_curves.drop();
    D2con_group_items items(cell);
    boxing_rec read_box;
    double read_dist = 0.0, read_alfa = 0.0;
    if (!items.is_group || !g2d_drawable::read_from_symbol(items) || !d2con_read_point(items.next(), &read_box.min) ||
        !d2con_read_point(items.next(), &read_box.max) || !d2con_read_real(items.next(), &read_dist) ||
        !d2con_read_real(items.next(), &read_alfa))
        return false;
    // The old areas go once the leading entries have been read, so a group that fails before this
    // point leaves them in place.
    release_planeparts();
    box = read_box;
    bool ok = true;
    while (items.more()) {
        Kex_symbol_rec* entry = items.next();
        if (!is_group_cell(entry))
            continue;
        if (planepart_rec* area = read_area(entry, 0))
            append_planepart(area);
        else
            ok = false;
    }
    if (!ok)
        return false;
    const world_2d_rec* w = d2con_world_record_of(world);
    dist = read_dist * (w != nullptr ? w->scale_x : 1.0);
    alfa = read_alfa * degree + (w != nullptr ? w->a : 0.0);
    // Script input may hold open, crossing or unsorted areas, so it has to pass the same checks as
    // any other plane, and their result is the result of the read.
    return install_areas();
}
