#pragma once

// The structure information of a structure window: which objects its tree
// shows (the layers and user objects of the loaded models), how many rows
// of text each box has, their texts and colours, and the frame and shape
// of each box. A structure window gets its own from the process-wide
// factory; the module's INIT installs struct_info_new, a module
// initialised later may install one that makes a subclass (the operations
// marked hook are the ones a subclass overrides).
//
// Colours are named; the display side turns a name into a colour index of
// the display's colour table (0 without a display, or for a name it cannot
// resolve).

#include "dbm/dbm_defs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Zor_group_rec;
class Zor_mif_buffer_class;
class Zor_object;

class struct_info {
public:
    explicit struct_info(int32_t row_count = 1);
    virtual ~struct_info();
    struct_info(const struct_info&) = delete;
    struct_info& operator=(const struct_info&) = delete;

    // hook: takes over the settings of a saved structure information.
    virtual void take_over(const struct_info& other);
    // hook: the subclass's own data in the model file; the base has none.
    virtual zor_boolean read_from_file(Zor_mif_buffer_class& input, int variant);
    virtual void write_to_file(Zor_mif_buffer_class& output) const;
    virtual int32_t set_count(int32_t count);
    // hook
    virtual int32_t get_row_count(Zor_object* object) const;
    virtual void set_row_fill_color(const char* name, int32_t row);
    // hook
    virtual uint32_t get_row_fill_color(Zor_object* object, int32_t row) const;
    virtual struct_info& set_frame_color(const char* name);
    // The active frame colour for the owner of the active basket.
    virtual uint32_t get_frame_color(Zor_object* object) const;
    virtual struct_info& set_active_frame_color(const char* name);
    virtual struct_info& set_highlight_color(const char* name);
    virtual uint32_t get_highlight_color() const { return highlight_color_; }
    virtual struct_info& set_background_color(const char* name);
    virtual uint32_t get_background_color() const { return background_color_; }
    virtual struct_info& set_foreground_color(const char* name);
    virtual uint32_t get_foreground_color() const { return foreground_color_; }
    virtual struct_info& set_detail_frame_color(const char* name);
    virtual uint32_t get_detail_frame_color() const { return detail_frame_color_; }
    virtual struct_info& set_row_text_color(const char* name);
    virtual uint32_t get_row_text_color() const { return row_text_color_; }
    // hook: row 0 the object's name ("Default_name" without one), the other
    // rows none.
    virtual std::optional<std::string> get_row_text(Zor_object* object, int32_t row) const;
    // 1 a layer-like object without sub-objects, 4 one with, 2 any other.
    virtual int32_t get_shape(Zor_object* object) const;
    // hook: a layer-like object of a loaded model.
    virtual zor_boolean is_shown(Zor_object* object) const;
    // The shown user objects of the object's own basket, in its order.
    virtual void get_sub_objects(Zor_object* object, Zor_group_rec* group) const;
    // The owner of the object's basket when it is not its model's top
    // basket and the owner is shown.
    virtual void get_parents(Zor_object* object, Zor_group_rec* group) const;

protected:
    // The colour index of a name (0 for none).
    static uint32_t pixel_of(const char* name);

    int32_t row_count_ = 1;
    std::vector<uint32_t> row_fill_colors_;
    uint32_t frame_color_ = 0;
    uint32_t active_frame_color_ = 0;
    uint32_t highlight_color_ = 0;
    uint32_t background_color_ = 0;
    uint32_t foreground_color_ = 0;
    uint32_t detail_frame_color_ = 0;
    uint32_t row_text_color_ = 0;
};

using lavis_struct_info_factory = struct_info* (*)();
// A new structure information of one row.
struct_info* struct_info_new();
// The factory every new structure window and every saved record read
// calls; the previous one is answered.
lavis_struct_info_factory lavis_set_struct_info_factory(lavis_struct_info_factory factory);
struct_info* lavis_new_struct_info();
