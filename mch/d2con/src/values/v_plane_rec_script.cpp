// The script side of the plane record: its own type with the areas and the
// fill, and the type of one area ("plane_part_type").

#include "d2con_values/s_geometry_attributes.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "kex/kex_types.h"
#include "runtime/zor_version.h"

namespace {
using P = D2con_plane_rec;

void release_area_value(void* element) { planepart_rec::release(static_cast<planepart_rec*>(element)); }

Kex_object_type& area_type()
{
    // The type is created on the first call and stays in place afterwards. Its address serves as
    // the identity of the type: area_of compares against it, and store_areas tags its values with
    // it.
    static Kex_object_type* type = new Kex_object_type("plane_part_type", release_area_value);
    return *type;
}

planepart_rec* area_of(Kex_symbol_rec* cell)
{
    // A cell may refer to another one, so the type test is made on the cell that deref() gives. A
    // null cell ends up as a null result.
    Kex_symbol_rec* c = cell != nullptr ? cell->deref() : nullptr;
    // The type has to match before the cast below, because kex_get_object gives an untyped
    // pointer. A cell of another type yields nullptr, and the area getters then leave their result
    // as it was.
    if (c == nullptr || c->get_object_type() != &area_type())
        return nullptr;
    return static_cast<planepart_rec*>(kex_get_object(c));
}

// Appends the contour elements of one area in list order to a group that the caller has already
// opened with kex_init_group_return. An area without elements adds nothing.
void store_elements(Kex_symbol_rec* group, const planepart_rec& area)
{
    for (contourelement_rec* e = area.first_element; e != nullptr; e = e->nxt)
        kex_store_group_object(group, d2con_cont_elem_type(), e);
}

// Appends a chain of areas to an open group. The flag owned is 0 where the areas stay with their
// record and 1 where the values take them over, in which case release_area_value is the function
// that frees them.
void store_areas(Kex_symbol_rec* group, planepart_rec* first, int owned)
{
    for (planepart_rec* p = first; p != nullptr;) {
        // The successor is read before the area is handed over, so the walk does not depend on the
        // area afterwards.
        planepart_rec* following = p->nxt;
        kex_store_group_object(group, owned, &area_type(), p);
        p = following;
    }
}

// ---- the record -------------------------------------------------------------------------------

template <double plane_rec::*member>
void get_real(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // An object that is no plane record leaves the result untouched. The other getters of the
    // record follow the same rule.
    if (P* p = basic_value_of<P>(object))
        kex_return_real(result, p->*member);
}

void get_hatch(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object))
        kex_return_static_string(result, p->fill_style.hatch_name());
}

void get_hidden(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object))
        kex_return_boolean(result, p->fill_style.get_hidden());
}

void get_fill_rgb(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    P* p = basic_value_of<P>(object);
    if (p == nullptr)
        return;
    // An undefined colour is reported as 0, so a script sees the group (0, 0, 0) and cannot tell
    // it from real black.
    const uint32_t colour = p->fill_color == plane_rec::undefined_color ? 0 : p->fill_color;
    kex_init_group_return(result);
    // The red byte comes first: 0x123456 shifted by 16, 8 and 0 and masked with 0xff gives 18, 52
    // and 86.
    for (int shift : {16, 8, 0})
        basic_store_integer(result, static_cast<int32_t>((colour >> shift) & 0xff));
}

void get_selfintersect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object))
        kex_return_boolean(result, p->is_selfintersecting());
}

void get_parts(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (P* p = basic_value_of<P>(object)) {
        kex_init_group_return(result);
        // The areas remain linked in the record, hence the 0 for not owned.
        store_areas(result, p->first_planepart, 0);
    }
}

// Gives the areas after flatten_nested_islands has rearranged them. That call runs on a local
// copy, so the list of the record is not the one being changed, and the areas of the copy are then
// handed to the script values.
void get_oneislandparts(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    P* p = basic_value_of<P>(object);
    if (p == nullptr)
        return;
    plane_rec copy;
    copy.copy_from(*p);
    planepart_rec::flatten_nested_islands(copy.first_planepart);
    kex_init_group_return(result);
    // The areas are stored while they are still chained, since store_areas follows nxt. Unlinking
    // them first would leave just the first one in the group.
    store_areas(result, copy.first_planepart, 1);
    // The values own the areas now.
    for (planepart_rec* a = copy.first_planepart; a != nullptr;) {
        // The successor must be saved before nxt is cleared in the next line, or the loop would
        // stop after one area.
        planepart_rec* following = a->nxt;
        a->nxt = a->prv = nullptr;
        a = following;
    }
    // With the head cleared as well, the copy no longer refers to areas that now belong to the
    // values when it goes out of scope.
    copy.first_planepart = nullptr;
}

void get_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    P* p = basic_value_of<P>(object);
    if (p == nullptr)
        return;
    // The elements of all outer areas go into one flat group without a mark between areas: two
    // areas with 3 and 4 elements give 7 entries. Inner areas are not visited here; a script
    // reaches them through "parts" and then "inner".
    kex_init_group_return(result);
    for (const planepart_rec* a = p->first_planepart; a != nullptr; a = a->nxt)
        store_elements(result, *a);
}

// ---- one area ----------------------------------------------------------------------------------

void get_area_list(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (planepart_rec* a = area_of(object)) {
        kex_init_group_return(result);
        store_elements(result, *a);
    }
}

void get_area_inner(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (planepart_rec* a = area_of(object)) {
        kex_init_group_return(result);
        // Just the direct inner areas are listed. Each is again a plane_part_type value, so deeper
        // levels are reached by asking that value for its own "inner".
        store_areas(result, a->first_inner, 0);
    }
}

void get_area_list_all(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (planepart_rec* a = area_of(object)) {
        // The group is mixed: first the contour elements of this area, then its inner areas as
        // objects and not as their elements. An area with 4 elements and 2 inner areas gives 6
        // entries.
        kex_init_group_return(result);
        store_elements(result, *a);
        store_areas(result, a->first_inner, 0);
    }
}

void get_area_selfintersect(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (planepart_rec* a = area_of(object))
        kex_return_boolean(result, a->is_selfintersecting());
}

void get_area_orientation(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Any value other than left or right gives the third text, so a script that tests the
    // orientation has to expect it.
    if (planepart_rec* a = area_of(object))
        kex_return_static_string(result, a->orientation == planepart_rec::left    ? "left"
                                         : a->orientation == planepart_rec::right ? "right"
                                                                                  : "orientation field not filled!");
}
}  // namespace

// Gives code outside this file the same type object that area_of tests for; a second type of the
// same name would not be recognised.
Kex_object_type* d2con_plane_part_type() { return &area_type(); }

void D2con_plane_rec::register_class()
{
    basic_record_pool<D2con_plane_rec>("plane_rec");
    basic_register_script_type("D2con_plane_rec", {{"world", d2con_get_world<P>, d2con_check_object},
                                                   {"z", d2con_get_z_level<P>, d2con_check_real},
                                                   {"alfa", get_real<&plane_rec::alfa>, d2con_check_real},
                                                   {"dist", get_real<&plane_rec::dist>, d2con_check_real},
                                                   {"hatch", get_hatch, d2con_check_string},
                                                   {"hidden", get_hidden, d2con_check_boolean},
                                                   {"fill_rgb", get_fill_rgb, d2con_check_group},
                                                   {"selfintersect", get_selfintersect, d2con_check_boolean},
                                                   {"parts", get_parts, d2con_check_group},
                                                   {"oneislandparts", get_oneislandparts, d2con_check_group},
                                                   {"list", get_list, d2con_check_group}});
    // The area type is a plain Kex_object_type and not a registered record, so its attributes are
    // declared here one at a time. The names "list" and "selfintersect" also exist on the record
    // but lead to different getters there.
    for (const Basic_property& p : std::initializer_list<Basic_property>{
             {"list", get_area_list, d2con_check_group},
             {"inner", get_area_inner, d2con_check_group},
             {"list_all", get_area_list_all, d2con_check_group},
             {"orientation", get_area_orientation, d2con_check_string},
             {"selfintersect", get_area_selfintersect, d2con_check_boolean}})
        new Kex_attrib_decl(p.name, &area_type(), p.get, p.set);
    static const Zor_version stamp("mch/d2con/src/v_plane_rec", __DATE__, __TIME__);
}
