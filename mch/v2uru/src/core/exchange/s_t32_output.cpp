// The T32 writer: the whole file, the world's frame, the head and the view,
// the two passes and the contour records of planes and contours. The
// records of the single elements are in s_t32_elements.cpp.

#include "v2uru_core/s_t32_output.h"

#include "v2uru_core/s_application.h"

#include "v2uru_t32/t32_body.h"
#include "v2uru_t32/t32_head.h"
#include "v2uru_t32/t32_sheet.h"

#include "basic_records/v_filename.h"
#include "basic_schema/basic_nodes_objects.h"
#include "d2con_schema/d2con_nodes_objects.h"
#include "d2con_values/s_contour_parts.h"
#include "d2con_values/s_plane_parts.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_circle_rec.h"
#include "d2con_values/v_ellips_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_spline_rec.h"

#include "dbm/dbm_nodelist.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "pcl/pcl_hooks.h"
#include "runtime/fut.h"
#include "runtime/id_manager.h"
#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cstdio>

namespace {

// The clipping square of unbounded lines.
constexpr double clip_half = 500000.0;

// Goes into the text of a contour record that output_construction opens around one element. Inside
// a real contour the text is built too, but output_contour returns before using it.
const char* const single_element_note = "(No real contour, only a single element.)";

// The description of the head: what the file carries.
const char* const head_description = "Transfer from the 2D construction system to the 3D modelling system\n"
                                     "Umfang:\n"
                                     "  Aussen/Innenkonturen mit Linien, Kreisen, Ellipsen, Splines\n"
                                     "  Konstruktionen     : Linien, Kreise, Ellipsen, Splines\n"
                                     "  Hilfskonstruktionen: Punkte";

// The slot is a local static and so exists from the first call on, whichever of the two functions
// below asks for it first.
Zor_interface_slot<V2uru_t32_view_interface>& view_slot()
{
    static Zor_interface_slot<V2uru_t32_view_interface> slot;
    return slot;
}

zor_node_list_rec* make_list(std::initializer_list<zor_node_rec*> nodes)
{
    zor_node_list_rec* list = nullptr;
    for (zor_node_rec* node : nodes)
        dbm_append_to_nodelist(&list, node, false);
    return list;
}

// Compares the node address and so matches the exact main type. Groups are tested with is_of_type
// instead, in output_body and output_construction.
bool is_kind(const Zor_object* object, const zor_node_rec& node) { return object->get_main_type() == &node; }

// Gives null when the object has no such value or the value is of another record class; the
// callers then write nothing for the object.
template <class Record>
const Record* record_of(Zor_object* object, zor_node_rec& value_node)
{
    return dynamic_cast<const Record*>(object->GET_OBJVAL(&value_node));
}

void report(const char* text, const char* argument) { mes_report_error(v2uru_application(), 0, MES_ERROR, text, argument); }

}  // namespace

V2uru_t32_view_interface& v2uru_t32_view() { return view_slot().get(); }

V2uru_t32_view_interface* v2uru_install_t32_view(V2uru_t32_view_interface* view, const char* owner)
{
    return view_slot().install(view, owner);
}

// Types of the second pass. The list is built at the first call and shared by all later ones, so
// callers must not change it. Groups are in it because walk has to hand them on for their members
// to be reached.
zor_node_list_rec* V2uru_t32_output::construction_types()
{
    static zor_node_list_rec* const list = make_list(
        {&n_basic_group, &n_d2con_point, &n_d2con_spline, &n_d2con_ellips, &n_d2con_circle, &n_d2con_line});
    return list;
}

// Types of the first pass: areas and contours, and again groups for the sake of their members.
zor_node_list_rec* V2uru_t32_output::body_types()
{
    static zor_node_list_rec* const list = make_list({&n_basic_group, &n_d2con_plane, &n_d2con_contour});
    return list;
}

// A unit square, so that the borders are proper lines with a direction from the start; set_world
// replaces them with the real clipping square.
V2uru_t32_output::V2uru_t32_output()
{
    border_bottom_ = GDGLine({0, 0, 0}, {1, 0, 0});
    border_top_ = GDGLine({0, 1, 0}, {1, 1, 0});
    border_left_ = GDGLine({0, 0, 0}, {0, 1, 0});
    border_right_ = GDGLine({1, 0, 0}, {1, 1, 0});
}

// Closes the file on whatever path the writer is left. A destructor has no way to return the
// result, so write_file calls finish itself where success matters.
V2uru_t32_output::~V2uru_t32_output() { (void)finish(); }

// Closes just while the mode is above zero and otherwise answers true, so it can be called again
// after a close or on a writer that was not opened.
bool V2uru_t32_output::finish() { return get_mode() > 0 ? close() : true; }

// Fixed order: world, open, head, view, then bodies before constructions. The world must come
// first because the view record and all coordinates depend on it. Without elements the file holds
// head and view alone.
void V2uru_t32_output::write_file(Zor_object* world, const Zor_group_rec* elements, const Basic_filename* file_name,
                                  zor_boolean& result)
{
    // Each early return leaves this value, so a caller sees true just when everything was written
    // and the file was closed without an error.
    result = false;
    if (file_name == nullptr) {
        report("No file name was given for the T32 output", nullptr);
        return;
    }
    const Zor_dynstring path = file_name->get_extended_name();
    V2uru_t32_output writer;
    // Checked before the file is opened: nothing is made for a wrong world.
    if (!writer.set_world(world)) {
        report("The T32 output needs a world", nullptr);
        return;
    }
    writer.open(path.content());
    if (!writer.get_status()) {
        writer.finish();
        report("File  %s  cannot be opened for write access", path.content());
        return;
    }
    if (mes_verbose)
        mes_printf("Saving T32 output on file '%s' !\n", path.content());
    writer.write_head();
    writer.write_view();
    if (elements != nullptr) {
        writer.walk(*elements, body_types(), true);
        writer.walk(*elements, construction_types(), false);
    }
    // Buffered data may reach the disk as late as the close, so a full disk can show up here for
    // the first time. Leaving the close to the destructor would lose that answer.
    if (!writer.finish()) {
        report("File  %s  could not be written", path.content());
        return;
    }
    result = true;
}

// Accepts an object of the world type that has a world record, and changes nothing in the writer
// otherwise. The record is copied, so conversions during the output use the frame as it was at
// this moment.
bool V2uru_t32_output::set_world(Zor_object* world)
{
    const world_2d_rec* record = world != nullptr && is_kind(world, n_d2con_world) ? d2con_world_record_of(world) : nullptr;
    if (record == nullptr)
        return false;
    output_world_ = world;
    output_world_rec_ = *record;
    std::array<double, 4> visible{};
    // Without a visible area from the installed view, area_ keeps the value it had.
    if (v2uru_t32_view().visible_area(output_world_rec_, &visible))
        area_ = visible;
    border_bottom_ = GDGLine({-clip_half, -clip_half, 0}, {clip_half, -clip_half, 0});
    border_top_ = GDGLine({-clip_half, clip_half, 0}, {clip_half, clip_half, 0});
    border_left_ = GDGLine({-clip_half, -clip_half, 0}, {-clip_half, clip_half, 0});
    border_right_ = GDGLine({clip_half, -clip_half, 0}, {clip_half, clip_half, 0});
    return true;
}

void V2uru_t32_output::write_head()
{
    T32_Head head;
    // The program title may be null and is then written as an empty creator.
    const char* title = pcl_frame().program_title();
    head.set_creator(title != nullptr ? title : "");
    head.set_description(head_description);
    head.write(*this);
}

// Describes the world as a view with an unrotated matrix. Origin and scale come from the copied
// world record, so set_world must have succeeded before; one scale serves both axes.
void V2uru_t32_output::write_view()
{
    T32_View view;
    view.set_name("XYview");
    view.set_ident("XYview_1");
    view.set_matrix({1, 0, 0, 0, 1, 0, 0, 0, 1});
    view.set_area(area_);
    view.set_origin({output_world_rec_.origin.x, output_world_rec_.origin.y});
    view.set_scale({output_world_rec_.scale, output_world_rec_.scale});
    view.set_int1(1);
    view.set_number4(0);
    view.write(*this);
}

// Builds the identifier that links records to their object: three groups of eight hex digits and
// one of four, 33 characters with braces and commas, so the buffer of 64 is ample.
std::string V2uru_t32_output::format_id(const Zor_object* object)
{
    const auto number = static_cast<int32_t>(object->get_unique_nr());
    int32_t a = 0, b = 0, c = 0, n = 0;
    glob_id_manager.expand_object_number(number, &a, &b, &c, &n);
    char id[64];
    // The last group is the low 16 bits of the object number itself: 0x00012345 ends in 2345. The
    // fourth value from expand_object_number does not go into the text.
    std::snprintf(id, sizeof id, "{%8.8x,%8.8x,%8.8x,%4.4x}", static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(c), static_cast<uint32_t>(number) & 0xffffu);
    return id;
}

// Gives an empty text for an object without a name. A name Shaft yields Name: "Shaft" followed by
// three spaces, which separate it from a note appended by output_construction.
std::string V2uru_t32_output::name_text(const Zor_object* object)
{
    const char* name = object->get_flag(flag_name) ? object->get_name() : nullptr;
    if (name == nullptr)
        return {};
    char text[200];
    // The name is cut at 150 characters; with the 11 around it the text stays below the 200 of the
    // buffer.
    std::snprintf(text, sizeof text, "Name: \"%.150s\"   ", name);
    // The contour text is one line of its record: a line break of the name
    // would shift every field after it for every reader.
    std::string line(text);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// Visits the members in order and hands those of the wanted types to the writer for this pass.
// Groups come back here through output_body or output_construction, layers through the recursion
// below, so nesting of any depth is followed. The loop stops as soon as the file reports an error.
void V2uru_t32_output::walk(const Zor_group_rec& group, zor_node_list_rec* types, bool bodies)
{
    for (int i = 0; i < group.count() && get_status(); ++i) {
        // Empty places, deleted objects and hidden ones are passed over, a layer or group together
        // with its content.
        Zor_object* member = group.at(i);
        if (member == nullptr || member->deleted_on() || member->get_flag(flag_hidden_effect))
            continue;
        if (dbm_node_in_nodelist(member->get_main_type(), types, true)) {
            if (bodies)
                output_body(member);
            else
                output_construction(member);
        }
        // A layer is entered after it was seen.
        if (member->is_layer() && member->get_user_rec() != nullptr) {
            // The members are gathered into a local group first, so that a layer can be walked
            // like any other group with the same types and the same pass.
            Zor_group_rec members;
            member->get_user_rec()->traverse_by_type(nullptr, types, true, false, false, false, dbm_group_collector,
                                                      &members);
            walk(members, types, bodies);
        }
    }
}

void V2uru_t32_output::output_body(Zor_object* object)
{
    const std::string id = format_id(object);
    const std::string name = name_text(object);
    if (is_kind(object, n_d2con_plane))
        output_plane(object, id, name);
    else if (is_kind(object, n_d2con_contour))
        output_contour_parts(object, id, name);
    else if (const auto* group = object->is_of_type(&n_basic_group)
                                     ? dynamic_cast<const Zor_group_rec*>(object->GET_OBJVAL(&n_basic_group_list))
                                     : nullptr)
        walk(*group, body_types(), true);
}

// Writes the record that precedes the elements of a contour. Called while a contour is open it
// does nothing, which lets output_construction ask for a contour around each single element and
// still write just one for a real contour.
void V2uru_t32_output::output_contour(bool outer, const std::string& first_part, const std::string& name)
{
    if (in_contour_)
        return;
    ++contour_count_;
    // One counter serves both kinds over the whole file, so an outer contour followed by its
    // island gives Outcontour_1 and Incontour_2, and no name occurs twice.
    const std::string contour_name = std::string(outer ? "Outcontour" : "Incontour") + "_" + std::to_string(contour_count_);
    const std::string text = first_part + "   " + name;
    if (outer) {
        T32_Outcont contour;
        contour.set_name(contour_name.c_str());
        contour.set_text(text.c_str());
        contour.set_number4(0);
        contour.write(*this);
    } else {
        T32_Incont contour;
        contour.set_name(contour_name.c_str());
        contour.set_text(text.c_str());
        contour.set_number4(0);
        contour.write(*this);
    }
}

// Passes the elements in their stored order and sets forward_ for each, so that lines and circles
// are written in the direction of the contour. The flag keeps the value of the last element;
// callers set it back to true.
void V2uru_t32_output::output_elements_of(const contourelement_rec* first)
{
    for (const contourelement_rec* e = first; e != nullptr && get_status(); e = e->next()) {
        forward_ = !(e->sorted == contourelement_rec::first_reverse || e->sorted == contourelement_rec::further_reverse);
        if (e->el != nullptr)
            output_construction(e->el);
    }
}

void V2uru_t32_output::output_plane(Zor_object* plane, const std::string& id, const std::string& name)
{
    const auto* record = record_of<D2con_plane_rec>(plane, n_d2con_plane_geo);
    if (record == nullptr)
        return;
    // Reset once per plane and not in the recursion below, so that the areas and islands of one
    // plane are numbered through.
    part_count_ = 0;
    output_plane_areas(record->first_planepart, id, name, true);
}

// Writes an area, then its islands with the other kind, then the next sibling. An area with a hole
// that holds another area gives Outcontour with /1, Incontour with /2 and Outcontour with /3; the
// sibling of the first area follows with /4.
void V2uru_t32_output::output_plane_areas(const planepart_rec* first, const std::string& id, const std::string& name,
                                          bool outer)
{
    for (const planepart_rec* area = first; area != nullptr && get_status(); area = area->nxt) {
        ++part_count_;
        output_contour(outer, id + "/" + std::to_string(part_count_), name);
        // Set after output_contour, which would otherwise take the contour as already open and
        // write no record.
        in_contour_ = true;
        first_in_contour_ = true;
        output_elements_of(area->first_element);
        // Closed before the islands are visited, since their own contour records would be
        // suppressed as well. The direction goes back to forward for single elements written
        // later.
        in_contour_ = false;
        forward_ = true;
        // The islands, one level of the other kind, before the next sibling.
        output_plane_areas(area->first_inner, id, name, !outer);
    }
}

void V2uru_t32_output::output_contour_parts(Zor_object* contour, const std::string& id, const std::string& name)
{
    const auto* record = record_of<D2con_contour_rec>(contour, n_d2con_contour_geo);
    if (record == nullptr)
        return;
    part_count_ = 0;
    // Counted beforehand, because the identifier of the first part already depends on whether
    // others follow. Parts that cross themselves count as well, so a contour of two parts with one
    // such part still writes /part_1 for the other.
    int parts = 0;
    for (const contourpart_rec* part = record->first_part_of(); part != nullptr; part = part->next())
        ++parts;
    for (const contourpart_rec* part = record->first_part_of(); part != nullptr && get_status(); part = part->next()) {
        // A part that crosses itself is no contour: its elements are written
        // as single elements.
        if (!part->is_selfintersecting()) {
            // Counts the written parts alone: if the second of three parts crosses itself, the
            // identifiers end in /part_1 and /part_2.
            ++part_count_;
            output_contour(true, parts == 1 ? id : id + "/part_" + std::to_string(part_count_), name);
            in_contour_ = true;
            first_in_contour_ = true;
        }
        // For a part that crosses itself in_contour_ is still false here, so each of its lines,
        // circles, ellipses and splines gets a contour record of its own and no ends are joined.
        output_elements_of(part->first_element);
        in_contour_ = false;
        forward_ = true;
    }
}

// Serves both the second pass and the elements of an open contour. The record is fetched before
// the contour is opened, so an object without a record leaves no empty contour behind. Points are
// written without a contour record.
void V2uru_t32_output::output_construction(Zor_object* object)
{
    if (!get_status())
        return;
    const std::string id = format_id(object);
    const std::string note = name_text(object) + single_element_note;
    if (is_kind(object, n_d2con_point)) {
        if (const auto* point = record_of<D2con_point_rec>(object, n_d2con_point_geo))
            output_point(object, *point, id);
    } else if (is_kind(object, n_d2con_line)) {
        if (const auto* line = record_of<D2con_line_rec>(object, n_d2con_line_geo)) {
            output_contour(true, id, note);
            output_line(object, *line, id);
        }
    } else if (is_kind(object, n_d2con_circle)) {
        if (const auto* circle = record_of<D2con_cir_rec>(object, n_d2con_circle_geo)) {
            output_contour(true, id, note);
            output_circle(*circle, id);
        }
    } else if (is_kind(object, n_d2con_ellips)) {
        if (const auto* ellipse = record_of<D2con_ellips_rec>(object, n_d2con_ellips_geo)) {
            output_contour(true, id, note);
            output_ellipse(*ellipse, id);
        }
    } else if (is_kind(object, n_d2con_spline)) {
        if (const auto* spline = record_of<D2con_spline_rec>(object, n_d2con_spline_geo)) {
            output_contour(true, id, note);
            output_spline(*spline, id);
        }
    } else if (object->is_of_type(&n_basic_group)) {
        if (const auto* group = dynamic_cast<const Zor_group_rec*>(object->GET_OBJVAL(&n_basic_group_list)))
            walk(*group, construction_types(), false);
    }
}
