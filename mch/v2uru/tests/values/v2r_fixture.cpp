/*
 * Brings the records up in a test process and lets the tests drive them as script cells, through
 * their attributes, as file bytes and inside model objects. Control starts at v2r_register(): the
 * helpers that fetch or make objects call it themselves, while the cell, attribute and byte
 * helpers leave that to the test. V2r_services replaces the installed dimension geometry for its
 * lifetime; its methods fill the record's points, value and witness lines by plain arithmetic and
 * log their calls as text, so a test can check both the outcome and the path taken.
 */
#include "v2r_fixture.h"

#include "v2uru_values/s_register.h"
#include "v2uru_values/v_measure_rec.h"

#include "basic_core/basic_register.h"
#include "basic_records/v_dynstring.h"
#include "d23bs_core/d23bs_register.h"
#include "d23bs_core/s_create.h"
#include "d23bs_schema/d23bs_nodes_objects.h"
#include "d2con_core/d2con_register.h"
#include "d2con_core/s_application.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_world_2d_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "kex/kex_types.h"
#include "lavis_core/lavis_register.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void v2r_register()
{
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a call that comes back here while the modules register returns at
    // once instead of starting over.
    done = true;
    basic_module_register();
    d23bs_module_register();
    lavis_module_register();
    d2con_module_register();
    dbm_init_applications();
    d2con_application()->INIT();
    dbm_first_or_new_model();
    v2uru_register_records();
    // The attribute declarations join their types.
    link_all();
}

std::string v2r_list_of(Zor_value* value)
{
    Kex_symbol_rec cell;
    value->WRITE_TO_SYMBOL(&cell, nullptr);
    return v2r_text(cell);
}

bool v2r_read_list(Zor_value* value, const Kex_symbol_rec& list)
{
    Kex_symbol_rec cell = list;
    return value->READ_FROM_SYMBOL(&cell, nullptr);
}

namespace {
// Searches only the type's own declaration list, by exact name; an unknown type and an unknown
// attribute both give null, which the callers turn into their own answer.
Kex_attrib_decl* attribute(const char* type_name, const char* name)
{
    Kex_object_type* type = Kex_object_type::find(type_name);
    for (Kex_attrib_decl* a = type != nullptr ? type->attribs : nullptr; a != nullptr; a = a->nxt)
        if (std::strcmp(a->name, name) == 0)
            return a;
    return nullptr;
}

Kex_symbol_rec object_cell(Zor_value* value, const char* type_name)
{
    Kex_symbol_rec cell;
    Kex_object_type* type = Kex_object_type::find(type_name);
    cell.set_object(type != nullptr ? type : &kex_zor_value_type, value);
    return cell;
}
}  // namespace

std::string v2r_get(Zor_value* value, const char* type_name, const char* name)
{
    Kex_attrib_decl* a = attribute(type_name, name);
    if (a == nullptr || a->attribreturn == nullptr)
        return "none";
    Kex_symbol_rec object = object_cell(value, type_name);
    Kex_symbol_rec result;
    a->attribreturn(&object, "", &result);
    return v2r_text(result);
}

bool v2r_set(Zor_value* value, const char* type_name, const char* name, const Kex_symbol_rec& given)
{
    Kex_attrib_decl* a = attribute(type_name, name);
    if (a == nullptr || a->attribset == nullptr)
        return false;
    Kex_symbol_rec object = object_cell(value, type_name);
    Kex_symbol_rec cell = given;
    return a->attribset(&object, "", &cell);
}

bool v2r_settable(const char* type_name, const char* name)
{
    Kex_attrib_decl* a = attribute(type_name, name);
    return a != nullptr && a->attribset != nullptr;
}

// ---- bytes ------------------------------------------------------------------------------------------------

std::string v2r_write(Zor_value* value, const V2r_form& form, bool* written)
{
    return zor_record_bytes_of(value, form.lsb_first, form.derived, written);
}

bool v2r_read(Zor_value* value, const std::string& bytes, const V2r_form& form)
{
    // Besides the byte order, writing takes only form.derived and reading only form.version;
    // setting the other one has no effect on that call.
    return zor_read_record_bytes(value, bytes, form.lsb_first, form.version);
}

std::string v2r_hex(const std::string& bytes)
{
    return zor_hex(bytes);
}

std::string v2r_bytes(const std::string& hex)
{
    return zor_bytes_of_hex(hex);
}

int v2r_stored_version()
{
    return fil_read_value_version();
}

// Keeps the low eight bits, so the wider writers can pass a shifted value without masking it:
// i16(0x1234) appends 12 34 and i16(-2) appends ff fe.
V2r_bytes& V2r_bytes::i8(int v)
{
    bytes += static_cast<char>(v & 0xff);
    return *this;
}

V2r_bytes& V2r_bytes::i16(int v)
{
    return i8(v >> 8).i8(v);
}

// The 64-bit parameter takes signed and unsigned 32-bit values alike and wraps them modulo 2^32:
// -1 and 4294967295 both append ff ff ff ff.
V2r_bytes& V2r_bytes::i32(int64_t v)
{
    const auto u = static_cast<uint32_t>(v);
    return i8(static_cast<int>(u >> 24)).i8(static_cast<int>(u >> 16)).i8(static_cast<int>(u >> 8)).i8(static_cast<int>(u));
}

// Copies the bit pattern and shifts it out from the top, so the result does not depend on the
// host's byte order; 1.0 gives 3f f0 and six zero bytes.
V2r_bytes& V2r_bytes::real(double v)
{
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    for (int shift = 56; shift >= 0; shift -= 8)
        i8(static_cast<int>(u >> shift));
    return *this;
}

V2r_bytes& V2r_bytes::vector(double x, double y, double z)
{
    return real(x).real(y).real(z);
}

V2r_bytes& V2r_bytes::text(const char* t)
{
    bytes += t;
    return i8(0);
}

V2r_bytes& V2r_bytes::zeros(int n)
{
    bytes.append(static_cast<std::size_t>(n), '\0');
    return *this;
}

// ---- objects -------------------------------------------------------------------------------------------------

Zor_object* v2r_first_world()
{
    v2r_register();
    return d2con_get_first_world();
}

Zor_object* v2r_turned_world(double degrees)
{
    v2r_register();
    Zor_object* world = dbm_create_object(dbm_get_active_basket(), &n_d2con_world);
    if (world_2d_rec* w = d2con_world_record_of(world)) {
        w->set_angle(degrees * M_PI / 180.0);
        w->update();
    }
    return world;
}

Zor_object* v2r_string_object(const char* text)
{
    v2r_register();
    return d23bs_create_blstring_object(&n_d23bs_blstring, nullptr, 0, text, false, false, true);
}

Zor_object* v2r_length_object(double millimetres)
{
    v2r_register();
    return d23bs_create_number_object(&n_d23bs_length, nullptr, 0, millimetres, false, true);
}

namespace {
// A type whose one object value is the post-text record: the schema lays
// an object's values in the second list below its node.
struct Posttext_type {
    // The nodes point at one another within this struct, so an instance must stay where it was
    // built; a copy would still link to the first one's members.
    zor_node_rec node;
    zor_node_rec first_head;
    zor_node_rec value_head;
    zor_node_rec val;
    Posttext_type()
    {
        node.name = "posttext";
        node.typ = appl_objects_of_application;
        node.down = &first_head;
        first_head.down = &value_head;
        value_head.right = &val;
        val.name = "val";
    }
};

// One instance for the whole process: the objects are made with its node's address, and GET_OBJVAL
// recognises the value by the address of val.
Posttext_type& posttext_type()
{
    static Posttext_type type;
    return type;
}

class Posttext_object : public Zor_object {
public:
    Posttext_object()
        : Zor_object(dbm_get_active_basket(), &posttext_type().node, nullptr, 0, nullptr, &posttext_type().node)
    {
    }
    Zor_value* GET_OBJVAL(zor_node_rec* node) override { return node == &posttext_type().val ? &record : nullptr; }
    V2uru_posttext_rec record;
};
}  // namespace

Zor_object* v2r_posttext_object(int32_t kind, const char* first, const char* second)
{
    v2r_register();
    auto* o = new Posttext_object;
    o->record.kind = kind;
    o->record.text1 = first;
    o->record.text2 = second;
    o->close(false, true);
    return o;
}

// ---- dimension geometry --------------------------------------------------------------------------------------

namespace {
GDGVector along(double angle, double length)
{
    return {length * std::cos(angle), length * std::sin(angle), 0.0};
}

// A position that is not given as a value counts as placement 0.
double placement_of(const posmeas_rec& position)
{
    return position.is_value ? position.value : 0.0;
}

// The direction given relative to the world, in the world's frame.
void turn_into_world(V2uru_measure_rec& m)
{
    if (m.angle_mode == 'v' || m.angle_mode == 'f')
        m.a = std::fmod(m.a + m.world_angle() + 4.0 * M_PI, 2.0 * M_PI);
}
}  // namespace

// previous is the last member, so calls and refuse_clips are ready before the services are
// installed. Nested instances must end in reverse order, or an ended one is installed again.
V2r_services::V2r_services() : previous(v2uru_install_measure_services(this, "tests")) {}

V2r_services::~V2r_services()
{
    v2uru_install_measure_services(previous, "tests");
}

// The dimension line is lifted along y whatever the measuring direction: p1 (0, 0), p2 (3, 4) and
// placement 10 give p4 (0, 10), p5 (3, 14) and norm 5.
bool V2r_services::build_plc1plc2(V2uru_measure_rec& m, const GDGVector& p1, const GDGVector& p2,
                                  const posmeas_rec& position)
{
    calls.push_back("plc1plc2");
    turn_into_world(m);
    m.line_dist = placement_of(position);
    m.p1 = p1;
    m.p2 = p2;
    m.p4 = p1 + GDGVector(0.0, m.line_dist, 0.0);
    m.p5 = p2 + GDGVector(0.0, m.line_dist, 0.0);
    m.norm = GDGVectorLength(p2 - p1);
    m.witness1.set_points(m.p1, m.p4);
    m.witness2.set_points(m.p2, m.p5);
    return true;
}

bool V2r_services::build_diameter(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position)
{
    calls.push_back("diameter");
    turn_into_world(m);
    m.line_dist = placement_of(position);
    m.p1 = m.p4 = circle.center - along(m.a, circle.radius);
    m.p2 = m.p5 = circle.center + along(m.a, circle.radius);
    m.norm = 2.0 * circle.radius;
    return true;
}

bool V2r_services::build_radius(V2uru_measure_rec& m, const GDGArc& circle, const posmeas_rec& position,
                                bool long_witness)
{
    calls.push_back("radius");
    // The placement is an angle in degrees; its sign tells the side.
    const double d = placement_of(position);
    // The direction is the placement's absolute value plus the world's angle, whatever angle_mode
    // says. With radius 5 and an unturned world, -30 gives 30 degrees and a line_dist of 4.9, and
    // 30 gives the same direction and 5.1; 0 counts as inside.
    const bool inside = d <= 0.0;
    m.a = (inside ? -d : d) * M_PI / 180.0 + m.world_angle();
    m.line_dist = inside ? circle.radius - 0.1 : circle.radius + 0.1;
    m.p4 = m.p1 = circle.center + along(m.a, circle.radius);
    m.p5 = m.p2 = circle.center + along(m.a, 2.0 * circle.radius);
    m.norm = circle.radius;
    if (long_witness)
        m.witness1.set_points(m.p3, m.p4);
    return true;
}

bool V2r_services::build_angle3points(V2uru_measure_rec& m, const GDGVector& vertex, const GDGVector& q1,
                                      const GDGVector& q2, const posmeas_rec& position, bool long_witness)
{
    calls.push_back("angle3points");
    m.p3 = vertex;
    m.p1 = m.p4 = q1;
    m.p2 = m.p5 = q2;
    m.line_dist = placement_of(position);
    if (long_witness)
        m.witness1.set_points(vertex, q1);
    return true;
}

bool V2r_services::build_angle2lines(V2uru_measure_rec& m, const GDGLine& l1, const GDGLine& l2, bool ray1,
                                     bool ray2, const posmeas_rec& position, bool long_witness)
{
    // The rays leave no trace but this text, "angle2lines 10" for ray1 alone; the points do not
    // depend on them.
    calls.push_back(std::string("angle2lines ") + (ray1 ? "1" : "0") + (ray2 ? "1" : "0"));
    m.p1 = l1.start_point();
    m.p2 = l2.start_point();
    m.p4 = l1.end_point();
    m.p5 = l2.end_point();
    m.line_dist = placement_of(position);
    if (long_witness) {
        m.witness1.set_points(m.p1, m.p4);
        m.witness2.set_points(m.p2, m.p5);
    }
    return true;
}

bool V2r_services::build_arc(V2uru_measure_rec& m, const GDGArc& arc, const posmeas_rec& position, bool long_witness)
{
    calls.push_back("arc");
    m.p3 = arc.center;
    m.radius = arc.radius;
    m.p1 = m.p4 = arc.center + along(arc.start_angle, arc.radius);
    m.p2 = m.p5 = arc.center + along(arc.start_angle + arc.arc_angle, arc.radius);
    // Arc length for the arclength kind, otherwise the swept angle in radians: radius 2 and a
    // quarter turn give 3.14 or 1.57, positive for either sweep direction.
    m.norm = std::fabs(arc.arc_angle) * (m.kind == measure_kind::arclength ? arc.radius : 1.0);
    m.line_dist = placement_of(position);
    if (long_witness)
        m.witness1.set_points(m.p3, m.p1);
    return true;
}

// Any nr other than 1 means the second witness line; its first point must already be set, as the
// bend starts there. From (0, 0) with lengths 1 and 2 and angle 0 the bend gets (1, 0), (3, 0) and
// (4, 0); the angle is in radians.
bool V2r_services::bend_witness_line(V2uru_measure_rec& m, int nr, double len1, double angle, double len2)
{
    char call[96];
    std::snprintf(call, sizeof call, "bend %d %g %g %g", nr, len1, angle, len2);
    calls.push_back(call);
    witness_line_rec& w = nr == 1 ? m.witness1 : m.witness2;
    const GDGVector start = w.points[0];
    const GDGVector b1 = start + GDGVector(len1, 0.0, 0.0);
    w.points[0] = start;
    w.set_bend(b1, b1 + along(angle, len2), b1 + along(angle, len2) + GDGVector(1.0, 0.0, 0.0));
    return true;
}

bool V2r_services::clip_witness_line(V2uru_measure_rec& m, int nr, double len1, double len2)
{
    char call[96];
    std::snprintf(call, sizeof call, "clip %d %g %g", nr, len1, len2);
    calls.push_back(call);
    // The call is logged before this test, so a refused clip shows in calls but leaves the witness
    // line as it was.
    if (refuse_clips)
        return false;
    (nr == 1 ? m.witness1 : m.witness2).add_clip(len1, len2);
    return true;
}
