#pragma once

// What the structure view shows of the module's models: every user object
// of a loaded model, labelled with up to several lines under a naming mode
// that the user switches and that is saved with the window (0 the name, 1
// name and type, 2 name, type and the further types of its record). The
// name marks a locked model "[name]", an external one "{name}"; the type of
// an external read-only layer ends in " (r)".
//
// The colours come from the X resources of the icon widgets; this class
// names them (the structure view's side turns names into pixels). It is
// the structure information of every structure window once the module is
// initialised (its INIT installs the factory).

#include "lavis_core/s_struct_info.h"

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <functional>
#include <string>

class Zor_mif_buffer_class;

class D2con_struct_info : public struct_info {
public:
    // The colours of colour_names without resources (the defaults).
    D2con_struct_info();
    ~D2con_struct_info() override = default;

    // The structure view's hooks, answered by the operations below.
    void take_over(const struct_info& other) override;
    zor_boolean read_from_file(Zor_mif_buffer_class& input, int variant) override;
    int32_t get_row_count(Zor_object* object) const override { return get_line_count(object); }
    std::optional<std::string> get_row_text(Zor_object* object, int32_t row) const override;
    // Line colour 0 or 1, or the record's own colour.
    uint32_t get_row_fill_color(Zor_object* object, int32_t row) const override;

    // The other's naming mode.
    virtual void copy_settings(const D2con_struct_info& other);
    // The naming mode as one signed 32-bit integer in the file's byte order;
    // reading always succeeds.
    virtual zor_boolean read_from_file(Zor_mif_buffer_class& input);
    void write_to_file(Zor_mif_buffer_class& output) const override;
    virtual int get_line_count(Zor_object* object) const;
    // The text of a line below get_line_count.
    virtual std::string get_text(Zor_object* object, int line) const;
    // A user object of a loaded model (not one of a model nested in another).
    zor_boolean is_shown(Zor_object* object) const override;
    // Line 0 of an object whose record has its own colour takes that colour
    // (answered in `colour`); every other line takes line colour 0 (line 0)
    // or 1. Answers the line colour's index, or -1 for the record's colour.
    virtual int get_line_color(Zor_object* object, int line, uint32_t* colour) const;

    int32_t get_naming_mode() const { return naming_mode; }
    void set_naming_mode(int32_t mode) { naming_mode = mode; }
    int get_count() const { return count; }

    // The colour names the window takes, from the application's resources.
    struct Colour_names {
        std::string line[2], node, selection, background, foreground, text, active_node, highlight;
    };
    // `resource`(name, class, default) answers a resource's string; `scheme`
    // is the colour scheme in force.
    using Resource_reader = std::function<std::string(const char* name, const char* cls, const char* fallback)>;
    static Colour_names colour_names(const Resource_reader& resource, const char* scheme);

private:
    int32_t naming_mode = 0;
    int count = 1;
};

// The structure view's factory of structure information.
D2con_struct_info* new_d2con_struct_info();
// The same as the structure view's factory, which the module's INIT installs.
struct_info* d2con_struct_info_factory();
