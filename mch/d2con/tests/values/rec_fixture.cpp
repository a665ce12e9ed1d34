/*
 * Gives the value records the surroundings they need in memory: registered script types, schema
 * nodes in the node cache, and objects that hand out their records through GET_OBJVAL. The nodes,
 * the basket and the registration are static and shared by all objects of the process. Most object
 * constructors call rec_register themselves, but code that uses records without such an object has
 * to call it first. Writing goes through the global write context, which is set for one record and
 * then put back.
 */
#include "rec_fixture.h"

#include "record_bytes.h"

#include "d2con_values/s_register.h"
#include "d2con_values/v_bitmap_opt.h"
#include "d2con_values/v_bitmap_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_copy_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_endcond_rec.h"
#include "d2con_values/v_gi_el_id_rec.h"
#include "d2con_values/v_globals_rec.h"
#include "d2con_values/v_graphinst_rec.h"
#include "d2con_values/v_id_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_massprops_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_plot_props_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_spline_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include "model_file/fil_state.h"

#include "d23bs_values/s_register.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "file_io/fil_output.h"
#include "grs/grs_drivers.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int32_t spline_index = 19;
constexpr int32_t circle_index = 10;
constexpr int32_t circle_geo_index = 14;

// Stand-ins of the schema's nodes, under the module's node numbers.
zor_node_rec& stand_in(int32_t index, const char* name)
{
    // Each node is allocated separately, so its address stays the same when the vector grows.
    // Objects and the node cache hold these addresses for the rest of the process.
    static std::vector<std::unique_ptr<zor_node_rec>> nodes;
    // The number alone identifies a node; the name counts only when the node is first made. A
    // later call with the same index returns the first node whatever name it passes.
    for (const auto& n : nodes)
        if (n->number == d2con_node_number(index))
            return *n;
    auto node = std::make_unique<zor_node_rec>();
    node->name = name;
    node->number = d2con_node_number(index);
    nodes.push_back(std::move(node));
    return *nodes.back();
}

// This node is not put into the node cache, so its objects have a type that no lookup by index
// yields.
zor_node_rec* other_type()
{
    static zor_node_rec node;
    node.name = "other";
    return &node;
}

// The basket is allocated once and not deleted, so objects destroyed late, even at program exit,
// still have a valid one.
Zor_basket_rec& basket()
{
    static Zor_basket_rec* b = new Zor_basket_rec;
    return *b;
}
}  // namespace

void rec_register()
{
    static bool done = false;
    if (done)
        return;
    // The flag is set before the work, so a call that came in from one of the steps below would
    // return at once instead of starting over.
    done = true;
    fut_batch = true;
    grs_register_drivers();
    d23bs_register_records();
    d2con_register_records();
    link_all();
    // The cache is built from the (empty) schema first, so that the
    // stand-ins stay in it.
    nod_find_node(1);
    const struct {
        int32_t index;
        const char* name;
    } nodes[] = {
        {d2con_node_index::world, "world"},
        {d2con_node_index::world_geo, "geo"},
        {d2con_node_index::transformation, "transformation"},
        {d2con_node_index::transformation_val, "val"},
        {d2con_node_index::line, "line"},
        {d2con_node_index::line_geo, "geo"},
        {spline_index, "spline"},
        {circle_index, "circle"},
        {circle_geo_index, "geo"},
    };
    // stand_in returns the node an object constructor may already have made, so the cache and the
    // objects share one address per index.
    for (const auto& n : nodes)
        nod_insert_node(&stand_in(n.index, n.name));
}

// The base class is initialised before the body runs, so the first object can create its type node
// before rec_register has run. That works because stand_in needs no registration and rec_register
// then puts this same node into the cache.
Rec_world::Rec_world()
    : Zor_object(&basket(), &stand_in(d2con_node_index::world, "world"), nullptr, 0, nullptr,
                 &stand_in(d2con_node_index::world, "world"))
{
    rec_register();
}

// The node is compared by address with the cached one, so the lookup depends on rec_register. The
// result points to a member of the object: it is valid as long as the object lives and must not be
// deleted. Any other node gives null.
Zor_value* Rec_world::GET_OBJVAL(zor_node_rec* node)
{
    return node == d2con_node_of_index(d2con_node_index::world_geo) ? &geo : nullptr;
}

Rec_transformation::Rec_transformation()
    : Zor_object(&basket(), &stand_in(d2con_node_index::transformation, "transformation"), nullptr, 0, nullptr,
                 &stand_in(d2con_node_index::transformation, "transformation"))
{
    rec_register();
}

Zor_value* Rec_transformation::GET_OBJVAL(zor_node_rec* node)
{
    return node == d2con_node_of_index(d2con_node_index::transformation_val) ? &val : nullptr;
}

Rec_line::Rec_line(const GDGVector& p, const GDGVector& q)
    : Zor_object(&basket(), &stand_in(d2con_node_index::line, "line"), nullptr, 0, nullptr,
                 &stand_in(d2con_node_index::line, "line"))
{
    rec_register();
    geo.set_two_points(p, q);
}

Zor_value* Rec_line::GET_OBJVAL(zor_node_rec* node)
{
    return node == d2con_node_of_index(d2con_node_index::line_geo) ? &geo : nullptr;
}

Rec_square::Rec_square(double x0, double y0, double side, bool ccw, Zor_object* world)
{
    // For x0 = 0, y0 = 0 and side 2 the corners are (0,0), (2,0), (2,2), (0,2). Reversed for the
    // clockwise case they start at (0,2), so the first line then is the top side and not the
    // bottom one.
    std::vector<GDGVector> corners = {GDGVector(x0, y0, 0), GDGVector(x0 + side, y0, 0),
                                      GDGVector(x0 + side, y0 + side, 0), GDGVector(x0, y0 + side, 0)};
    if (!ccw)
        std::reverse(corners.begin(), corners.end());
    for (std::size_t i = 0; i < 4; ++i) {
        // The remainder closes the square: for i = 3 the end corner is (3 + 1) % 4 = 0, the start
        // of the first line.
        lines.push_back(std::make_unique<Rec_line>(corners[i], corners[(i + 1) % 4]));
        lines.back()->geo.world = world;
    }
}

// The area is new at each call and the square keeps no pointer to it, so it is the caller's to
// dispose of. Its elements point to the square's line objects without owning them, so the square
// must outlive the area.
planepart_rec* Rec_square::area() const
{
    auto* a = new planepart_rec;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto* e = new contourelement_rec;
        e->el = e->original = lines[i].get();
        // Only the first element is marked as a start; the others continue it forwards, which fits
        // because each line begins where the one before it ends.
        e->sorted = i == 0 ? contourelement_rec::first_normal : contourelement_rec::further_forward;
        a->append_element(e);
    }
    // The box is updated after the loop, when all four elements are in the area.
    a->update_box(false);
    return a;
}

Rec_circle::Rec_circle(const GDGVector& centre, double radius, double start, double sweep)
    : Zor_object(&basket(), &stand_in(circle_index, "circle"), nullptr, 0, nullptr, &stand_in(circle_index, "circle"))
{
    rec_register();
    geo.set(centre, radius, 0.0, start, sweep);
}

Zor_value* Rec_circle::GET_OBJVAL(zor_node_rec* node)
{
    return node == d2con_node_of_index(circle_geo_index) ? &geo : nullptr;
}

Rec_spline::Rec_spline()
    : Zor_object(&basket(), &stand_in(spline_index, "spline"), nullptr, 0, nullptr, &stand_in(spline_index, "spline"))
{
    rec_register();
}

// Unlike the other constructors this one does not call rec_register, so a test that starts with
// such an object must register by itself if it needs the records.
Rec_other::Rec_other() : Zor_object(&basket(), other_type(), nullptr, 0, nullptr, other_type()) {}

namespace {
// An unknown type name leaves the loop with a null start, so it gives null just as an unknown
// attribute does. Only the chain of the named type itself is searched.
Kex_attrib_decl* attribute(const char* type_name, const char* name)
{
    Kex_object_type* type = Kex_object_type::find(type_name);
    for (Kex_attrib_decl* a = type != nullptr ? type->attribs : nullptr; a != nullptr; a = a->nxt)
        if (std::strcmp(a->name, name) == 0)
            return a;
    return nullptr;
}

Kex_symbol_rec object_cell(Zor_value* value)
{
    Kex_symbol_rec cell;
    cell.set_object(&kex_zor_value_type, value);
    return cell;
}
}  // namespace

// False covers an unknown type, an unknown attribute and one without a getter; the result cell is
// then left as it was.
bool rec_get_attribute(Zor_value* value, const char* type_name, const char* name, Kex_symbol_rec* result)
{
    Kex_attrib_decl* a = attribute(type_name, name);
    if (a == nullptr || a->attribreturn == nullptr)
        return false;
    Kex_symbol_rec object = object_cell(value);
    a->attribreturn(&object, name, result);
    return true;
}

bool rec_set_attribute(Zor_value* value, const char* type_name, const char* name, Kex_symbol_rec* given)
{
    Kex_attrib_decl* a = attribute(type_name, name);
    if (a == nullptr || a->attribset == nullptr)
        return false;
    Kex_symbol_rec object = object_cell(value);
    // The setter's own answer is passed on, so false can also mean that the attribute exists but
    // its setter returned false.
    return a->attribset(&object, name, given);
}

std::string rec_write(Zor_value* value, const Rec_form& form, bool* written)
{
    Fil_write_context& wc = fil_wc();
    // The write context is shared by the whole process, so both fields are saved and put back;
    // otherwise the form of this record would carry over to the next write.
    const zor_boolean saved_complete = wc.save_evaluated;
    const Dbm_reason* saved_reason = wc.reason;
    // A derived record is written without its evaluated values, and the reason must agree with
    // that choice. The default form is not derived and so stores them. The version fields of the
    // form play no part in writing.
    wc.save_evaluated = !form.derived;
    wc.reason = form.derived ? &dbm_read_write_for_created_object : &dbm_read_write_for_free_object;
    std::string bytes = zor_record_bytes(value, form.lsb_first, written);
    wc.save_evaluated = saved_complete;
    wc.reason = saved_reason;
    return bytes;
}

// Unlike the writer, the reader is told the version, and derived is not used. The form's version
// defaults to 0, so for a class stored with another one, such as world_rec with 3, the caller sets
// it, for instance from rec_version_of.
bool rec_read(Zor_value* value, const std::string& bytes, const Rec_form& form)
{
    return zor_read_record_bytes(value, bytes, form.lsb_first, form.version, form.io_version);
}

std::string rec_hex(const std::string& bytes)
{
    return zor_hex(bytes);
}

std::string rec_bytes(const std::string& hex)
{
    return zor_bytes_of_hex(hex);
}

const std::vector<Rec_class>& rec_classes()
{
    // The third value is the stored version; entries without one take the default of
    // Zor_record_class. Each maker returns a new record at every call. A class added to the
    // module, or a raised version, must be entered here, since rec_make and rec_version_of search
    // this table by name.
    static const std::vector<Rec_class> classes = {
        {"point_rec", [] { return new D2con_point_rec; }},
        {"line_rec", [] { return new D2con_line_rec; }},
        {"cir_rec", [] { return new D2con_cir_rec; }, 1},
        {"ellips_rec", [] { return new D2con_ellips_rec; }, 1},
        {"spline_rec", [] { return new D2con_spline_rec; }, 1},
        {"node_vec", [] { return new D2con_node_vec; }},
        {"world_rec", [] { return new D2con_world_rec; }, 3},
        {"doubleboolean", [] { return new D2con_doubleboolean; }},
        {"id_rec", [] { return new D2con_id_rec; }, 1},
        {"threeboolean", [] { return new D2con_threeboolean; }},
        {"transform_rec", [] { return new D2con_transform_rec; }, 3},
        {"globals_rec", [] { return new D2con_globals_rec; }, 3},
        {"vp_options_rec", [] { return new D2con_vp_options_rec; }},
        {"sketch_props_rec", [] { return new D2con_sketch_props_rec; }},
        {"doubleint", [] { return new D2con_doubleint; }},
        {"bitmap_rec", [] { return new D2con_bitmap_rec; }},
        {"bitmap_opt", [] { return new D2con_bitmap_opt; }},
        {"var_rec", [] { return new D2con_var_rec; }},
        {"copy_rec", [] { return new D2con_copy_rec; }, 1},
        {"contour_rec", [] { return new D2con_contour_rec; }, 1},
        {"plane_rec", [] { return new D2con_plane_rec; }, 1},
        {"massprops_rec", [] { return new D2con_massprops_rec; }},
        {"endcond_rec", [] { return new D2con_endcond_rec; }, 2},
        {"graphinst_rec", [] { return new D2con_graphinst_rec; }},
        {"gi_el_id_rec", [] { return new D2con_gi_el_id_rec; }},
        {"plot_props_rec", [] { return new D2con_plot_props_rec; }, 2},
    };
    return classes;
}

int rec_version_of(const char* name) { return zor_record_version(rec_classes(), name); }

std::unique_ptr<Zor_value> rec_make(const char* name) { return zor_make_record(rec_classes(), name); }
