#pragma once

// The three parts that the module's geometric records share, and the
// services around them.
//
// - g2d_drawable: the world whose coordinate system the record's
//   coordinates use, the colour and the flag word. Its file form starts with
//   version 0 and the colour; a byte then says whether the full form (flags
//   and world) follows: a derived value, whose action recomputes it, is
//   stored in the nine-byte short form unless the writer stores complete
//   values.
// - g2d_geometry: the line style (held by value) and the length object that
//   gives the z level; file form version 1.
// - g2d_construction: no data; file form version 0.
//
// The references are not owned: FIND_OBJECT reports their places to the
// object system. A part's reader refuses a short or damaged form and leaves
// the part as it was.

#include "basic_records/v_pattern.h"
#include "d23bs_values/v_styletype_rec.h"
#include "dbm/zor_value.h"
#include "runtime/zor_types.h"

#include <cstdint>
#include <initializer_list>

class Kex_symbol_rec;
class Zor_fil_model_input_class;
class Zor_fil_model_output_class;
class Zor_object;
class Zor_viewport_window;
struct D2con_group_items;

constexpr uint32_t d2con_undefined_color = 0x01000000u;

class g2d_drawable {
public:
    g2d_drawable() = default;
    g2d_drawable(const g2d_drawable& other) = default;
    g2d_drawable& operator=(const g2d_drawable& other) = default;

    void copy_world(const g2d_drawable& other) { world = other.world; }
    // The flag bits that go with a record's geometry when it is assigned
    // (0x80, 0x400 and 0x200), set or cleared as in the source.
    void copy_geometry_flags(const g2d_drawable& source)
    {
        for (uint32_t bit : {0x80u, 0x400u, 0x200u})
            set_flags(bit, (source.flags & bit) != 0);
    }
    g2d_drawable& set_flags(uint32_t mask, bool on)
    {
        flags = on ? flags | mask : flags & ~mask;
        return *this;
    }
    g2d_drawable* get_drawable() { return this; }
    // The version written in front of the part's data in model files.
    static int get_version() { return 0; }
    // The same part, or equal world values and colours; flags do not count.
    bool operator==(const g2d_drawable& other) const;
    void find_object(dbm_object_ref_fn function, void* data);
    bool is_drawable() const { return true; }
    bool is_pickable() const { return true; }

    // The full form also for a derived value when `always_full` is set.
    bool write_to_file(Zor_fil_model_output_class* output, bool always_full = false) const;
    // True when the form was taken; `full` tells whether it was the full form.
    bool read_from_file(Zor_fil_model_input_class* input, bool* full);
    // Appends the world object (a null object without world).
    void write_to_symbol(Kex_symbol_rec* group) const;
    // Takes the group's next element as the world: an object that is a world.
    bool read_from_symbol(D2con_group_items& items);

    // The validity check of construction actions: whether the world is set;
    // in repair mode also the repair of an element without world (marked
    // deleted, renamed "Invalid_..." and reported).
    bool check(bool success, Zor_object* object);

    uint32_t flags = 0;
    uint32_t color = d2con_undefined_color;
    Zor_object* world = nullptr;
};

class g2d_geometry {
public:
    g2d_geometry() = default;
    g2d_geometry(const g2d_geometry& other);
    g2d_geometry& operator=(const g2d_geometry& other);

    // The records' geometry assignments keep their own style.
    void assign_geometry(const g2d_geometry&) {}
    D23bs_styletype_rec* get_style() { return &style; }
    const D23bs_styletype_rec* get_style() const { return &style; }
    void find_object(dbm_object_ref_fn function, void* data);
    bool eval_z_object();

    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);
    void write_to_symbol(Kex_symbol_rec*) const {}
    bool read_from_symbol(D2con_group_items&) { return true; }

    D23bs_styletype_rec style;
    Zor_object* z_object = nullptr;
};

class g2d_construction {
public:
    g2d_construction* get_construction() { return this; }
    static int get_version() { return 0; }
    // The version as one 32-bit number; on reading it is taken whatever it
    // holds, so that the record's own data follows from the right place.
    bool write_to_file(Zor_fil_model_output_class* output) const;
    bool read_from_file(Zor_fil_model_input_class* input);
    void write_to_symbol(Kex_symbol_rec*) const {}
    bool read_from_symbol(D2con_group_items&) { return true; }
};

// The world in which new elements of the viewport are placed: the
// viewport's own world, else the first world with a creating action that
// the viewport shows (else the first with one at all), evaluated; else the
// model's first world.
Zor_object* d2con_current_world(Zor_viewport_window* viewport);

// The drawable part of the object's value (the object's answer to the node
// event "get_drawable"), or none.
g2d_drawable* d2con_object_query_drawable(Zor_object* object);

// The number of repair reports made so far in this process.
int d2con_repair_count();


// The attribute "world" of a drawable record: its world object; without
// one the result cell is left as it was.
template <class T>
void d2con_get_world(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (T* record = basic_value_of<T>(object); record != nullptr && record->world != nullptr)
        basic_return_object(result, record->world);
}
