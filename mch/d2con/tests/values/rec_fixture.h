#pragma once

// The module's value records in memory, without the module's schema: the
// few nodes the records look up stand in the node cache as stand-ins of
// the schema's (a world object type with its object value, a
// transformation type with its object value), with objects of those types
// whose values are real records. The records' bytes in either byte order
// and their reading back, and a maker of each record class (the byte table,
// the script tests and the fuzz target of the readers share them).

#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_transform_rec.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include "record_bytes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Kex_symbol_rec;
class Zor_value;

// Registers the records' script types and the stand-in nodes (once).
void rec_register();

// A world object and a transformation object with their records; and an
// object of another type.
class Rec_world : public Zor_object {
public:
    Rec_world();
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    D2con_world_rec geo;
};
class Rec_transformation : public Zor_object {
public:
    Rec_transformation();
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    D2con_transform_rec val;
};
class Rec_other : public Zor_object {
public:
    Rec_other();
};
// A line object from p to q with its record, and a spline object (whose
// value is none).
class Rec_line : public Zor_object {
public:
    Rec_line(const GDGVector& p, const GDGVector& q);
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    D2con_line_rec geo;
};
struct planepart_rec;
// A closed square of four line objects, counter-clockwise or clockwise, in
// the world given, and a new plane area of them (flags 1 3 3 3).
struct Rec_square {
    std::vector<std::unique_ptr<Rec_line>> lines;
    Rec_square(double x0, double y0, double side, bool ccw, Zor_object* world);
    planepart_rec* area() const;
};
// A circle object whose value is the library's arc (a stand-in of the
// module's circle record).
struct Rec_arc_value : D2con_value, GDGArc {};
class Rec_circle : public Zor_object {
public:
    Rec_circle(const GDGVector& centre, double radius, double start, double sweep);
    Zor_value* GET_OBJVAL(zor_node_rec* node) override;
    Rec_arc_value geo;
};
class Rec_spline : public Zor_object {
public:
    Rec_spline();
};

// A script attribute of the record's script type: its getter into the
// result, its setter from the cell; false when the type has no such one.
bool rec_get_attribute(Zor_value* value, const char* type_name, const char* name, Kex_symbol_rec* result);
bool rec_set_attribute(Zor_value* value, const char* type_name, const char* name, Kex_symbol_rec* given);

// How a record is written and read: byte order, whether its object has a
// creating action (and the writer stores complete values or not), the
// stored version and the file-I/O version of the file.
struct Rec_form {
    bool lsb_first = false;
    bool derived = false;
    int version = 0;
    int io_version = 2;
};
std::string rec_write(Zor_value* value, const Rec_form& form, bool* written = nullptr);
// True when the value took the bytes and used every one.
bool rec_read(Zor_value* value, const std::string& bytes, const Rec_form& form);
std::string rec_hex(const std::string& bytes);
std::string rec_bytes(const std::string& hex);

// The record classes of the module, each with a maker of a default record
// and the version its records are stored with.
using Rec_class = Zor_record_class;
const std::vector<Rec_class>& rec_classes();
std::unique_ptr<Zor_value> rec_make(const char* name);
int rec_version_of(const char* name);

// One record of the byte table: the class, how it is filled and written,
// and its bytes in both byte orders.
struct Rec_layout {
    const char* name;
    const char* class_name;
    std::function<void(Zor_value*)> fill;
    const char* big_endian;
    const char* little_endian;
    bool derived = false;
};
std::vector<Rec_layout> rec_layouts();

// What the records print while it lives.
struct Rec_capture : Mes_print_sink {
    Rec_capture() : previous(&mes_set_print_sink(*this)) {}
    ~Rec_capture() override { mes_set_print_sink(*previous); }
    void write(const char* data, std::size_t size) override { text += std::string(data, size); }
    Mes_print_sink* previous;
    std::string text;
};
