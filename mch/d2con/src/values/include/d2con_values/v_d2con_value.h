#pragma once

// The base of the value records of the module "d2con" (points, lines,
// worlds, transformations and the small choice records). It adds nothing
// to the framework's value: the module's records derive from it so that the
// module can tell its own values apart.
//
// Every record follows the pattern of the basic module's records
// (basic_records/v_pattern.h): a pool per class, a script type of the
// class's name with its read-only attributes, the comparison frame that
// checks the schema node first, and the model-file form in the byte order
// of the buffer. A reader checks every count and every presence byte against
// the buffer and answers false on a short or damaged record; a step that
// fails fails the whole read.

#include "dbm/zor_value.h"

#include <cstdint>

class D2con_value : public Zor_value {
public:
    D2con_value();
    ~D2con_value() override;
};

// The module's application number: its nodes are numbered
// (2522 << 14) + index.
constexpr int32_t d2con_application_number = 2522;
constexpr int32_t d2con_node_number(int32_t index) { return (d2con_application_number << 14) + index; }

// The schema indexes of the nodes the records need: their own value nodes,
// the objects whose values they hold or name, and the viewport type.
namespace d2con_node_index {
// objects and their object values
constexpr int32_t point = 1;
constexpr int32_t point_geo = 2;
constexpr int32_t line = 4;
constexpr int32_t line_geo = 8;
constexpr int32_t circle = 10;
constexpr int32_t circle_geo = 14;
constexpr int32_t vector = 22;
constexpr int32_t vector_geo = 23;
constexpr int32_t world = 64;
constexpr int32_t world_geo = 65;
constexpr int32_t variable = 67;
constexpr int32_t variable_geo = 68;
constexpr int32_t transformation = 88;
constexpr int32_t transformation_val = 89;
constexpr int32_t globals = 724;
constexpr int32_t globals_val = 726;
constexpr int32_t bitmap = 2989;
constexpr int32_t bitmap_geo = 2990;
// values
constexpr int32_t point_rec = 90;
constexpr int32_t line_rec = 91;
constexpr int32_t cir_rec = 92;
constexpr int32_t ellips_rec = 93;
constexpr int32_t spline_rec = 94;
constexpr int32_t node_vec = 2762;
constexpr int32_t copy_rec = 95;
constexpr int32_t plane_rec = 102;
constexpr int32_t contour_rec = 103;
constexpr int32_t world_rec = 104;
constexpr int32_t var_rec = 1295;
constexpr int32_t endcond_rec = 2803;
constexpr int32_t doubleboolean = 112;
constexpr int32_t id_rec = 113;
constexpr int32_t threeboolean = 115;
constexpr int32_t transform_rec = 116;
constexpr int32_t globals_rec = 725;
constexpr int32_t graphinst_rec = 757;
constexpr int32_t gi_el_id_rec = 1978;
constexpr int32_t massprops_rec = 2066;
constexpr int32_t vp_options_rec = 2152;
constexpr int32_t plot_props_rec = 2306;
constexpr int32_t sketch_props_rec = 2510;
constexpr int32_t doubleint = 2846;
constexpr int32_t bitmap_rec = 2988;
constexpr int32_t bitmap_opt = 3000;
// the viewport type
constexpr int32_t d2_viewport = 655;
// the request node of the drawable part of an object's value
constexpr int32_t get_drawable = 2975;
}  // namespace d2con_node_index

// The module's node of that index once the module's schema is linked; none
// before (and in a program without the module).
zor_node_rec* d2con_node_of_index(int32_t index);

// The frame of a record's comparison: true when it is decided (the record
// itself: equal; a value of another node or class: the severe error
// "illegal argument for operator == of value <class>", not equal) with the
// answer in `equal`; false when the members decide. The class is checked
// too, so that two records of a program without the schema (no nodes) are
// never compared member by member across classes.
bool d2con_compare_decided(const Zor_value& self, const Zor_value& other, const char* class_name, bool* equal);

// A comparison by one expression over `o`, the other record of the class.
#define D2CON_COMPARISON(Class, expression)                                   \
    bool Class::operator==(const Zor_value& other) const                      \
    {                                                                         \
        bool equal = false;                                                   \
        if (d2con_compare_decided(*this, other, #Class, &equal))              \
            return equal;                                                     \
        const Class& o = static_cast<const Class&>(other);                    \
        return expression;                                                    \
    }

// Declares a record class's get_node on the node of that index.
#define D2CON_NODE_OF(Class, index) \
    zor_node_rec* Class::get_node() const { return d2con_node_of_index(index); }

// The object's value record of that object-value index (GET_OBJVAL); none
// for no object or a module without the node.
Zor_value* d2con_object_value(Zor_object* object, int32_t objval_index);
// True when the object is a world object (of the module's world node).
bool d2con_is_world_object(const Zor_object* object);
// True when the node is the event node of that name.
bool d2con_is_event(const zor_node_rec* node, const char* name);
