// The structure information: the texts, colours, shapes and sub-objects
// of the tree elements, and the process-wide factory of new ones.

#include "lavis_core/s_struct_info.h"

#include "lavis_core/s_display.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_group.h"
#include "dbm/zor_object.h"
#include "runtime/zor_version.h"

namespace {

const Zor_version stamp("cam/lavis/src/struct_info", __DATE__, __TIME__);

// A static inside the function is set at its first use, so the factory is usable even before INIT
// has run.
lavis_struct_info_factory& factory()
{
    static lavis_struct_info_factory f = struct_info_new;
    return f;
}

// The model's top basket that holds the object (through its layers).
Zor_basket_rec* top_basket_of(const Zor_object* object)
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    return basket != nullptr ? basket->get_model() : nullptr;
}

// Carries the caller's two pointers through the untyped data argument of the traversal; it lives
// only as long as get_sub_objects runs.
struct Sub_objects {
    const struct_info* info;
    Zor_group_rec* group;
};

void store_shown(Zor_object* object, void* data)
{
    auto* s = static_cast<Sub_objects*>(data);
    // The call is virtual, so a subclass that overrides is_shown also decides what its tree lists
    // as sub-objects.
    if (s->info->is_shown(object))
        s->group->store_object(object);
}

}  // namespace

// Names become colour indices here, through the display side installed at this moment; a later one
// does not change them. The setters are virtual, but during construction the versions of
// struct_info run, so a subclass sets its different colours in its own constructor.
struct_info::struct_info(int32_t row_count) : row_count_(row_count < 1 ? 1 : row_count)
{
    // Only row 0 gets a named colour below: three rows start as gold, 0, 0.
    row_fill_colors_.assign(std::size_t(row_count_), 0);
    set_row_fill_color("gold", 0);
    set_frame_color("black");
    set_active_frame_color("red");
    set_highlight_color("white");
    set_background_color("khaki4");
    set_foreground_color("black");
    set_detail_frame_color("yellow");
    set_row_text_color("sienna2");
}

struct_info::~struct_info() = default;

uint32_t struct_info::pixel_of(const char* name) { return name != nullptr ? lavis_display().color_index(name) : 0; }

void struct_info::take_over(const struct_info&) {}

zor_boolean struct_info::read_from_file(Zor_mif_buffer_class&, int) { return true; }

void struct_info::write_to_file(Zor_mif_buffer_class&) const {}

int32_t struct_info::set_count(int32_t count)
{
    // There is at least one row, so a count of 0 or less gives 1. Shrinking forgets colours: going
    // from 3 rows to 1 and back to 3 leaves rows 1 and 2 at index 0.
    row_count_ = count < 1 ? 1 : count;
    row_fill_colors_.resize(std::size_t(row_count_), 0);
    return row_count_;
}

int32_t struct_info::get_row_count(Zor_object*) const { return row_count_; }

void struct_info::set_row_fill_color(const char* name, int32_t row)
{
    if (row < 0)
        return;
    // Only the colour list grows, not row_count_: in a structure information of one row, setting
    // row 2 makes three colours, with row 1 at 0, while get_row_count still answers 1.
    if (std::size_t(row) >= row_fill_colors_.size())
        row_fill_colors_.resize(std::size_t(row) + 1, 0);
    row_fill_colors_[std::size_t(row)] = pixel_of(name);
}

uint32_t struct_info::get_row_fill_color(Zor_object*, int32_t row) const
{
    return row >= 0 && std::size_t(row) < row_fill_colors_.size() ? row_fill_colors_[std::size_t(row)] : 0;
}

struct_info& struct_info::set_frame_color(const char* name)
{
    frame_color_ = pixel_of(name);
    return *this;
}

uint32_t struct_info::get_frame_color(Zor_object* object) const
{
    // The active basket is asked at each call and not kept, so after a switch the old and the new
    // owner need only be drawn again to swap their frame colours.
    Zor_basket_rec* active = dbm_get_active_basket();
    if (object != nullptr && active != nullptr && active->get_owner() == object)
        return active_frame_color_;
    return frame_color_;
}

struct_info& struct_info::set_active_frame_color(const char* name)
{
    active_frame_color_ = pixel_of(name);
    return *this;
}

struct_info& struct_info::set_highlight_color(const char* name)
{
    highlight_color_ = pixel_of(name);
    return *this;
}

struct_info& struct_info::set_background_color(const char* name)
{
    background_color_ = pixel_of(name);
    return *this;
}

struct_info& struct_info::set_foreground_color(const char* name)
{
    foreground_color_ = pixel_of(name);
    return *this;
}

struct_info& struct_info::set_detail_frame_color(const char* name)
{
    detail_frame_color_ = pixel_of(name);
    return *this;
}

struct_info& struct_info::set_row_text_color(const char* name)
{
    row_text_color_ = pixel_of(name);
    return *this;
}

std::optional<std::string> struct_info::get_row_text(Zor_object* object, int32_t row) const
{
    if (row != 0 || object == nullptr)
        return std::nullopt;
    const char* name = object->get_name();
    return std::string(name != nullptr && *name != '\0' ? name : "Default_name");
}

int32_t struct_info::get_shape(Zor_object* object) const
{
    // Null and objects that are not layer-like are settled first, so the sub-objects are collected
    // only for layers.
    if (object == nullptr || !object->is_layer())
        return 2;
    Zor_group_rec subs;
    // Sub-objects that is_shown refuses do not count: a layer holding only such objects has shape
    // 1, like an empty one.
    get_sub_objects(object, &subs);
    return subs.is_empty() ? 1 : 4;
}

zor_boolean struct_info::is_shown(Zor_object* object) const
{
    if (object == nullptr || !object->is_layer())
        return false;
    Zor_basket_rec* model = top_basket_of(object);
    Zor_object* owner = model != nullptr ? model->get_owner() : nullptr;
    // A model counts as loaded when the object owning its top basket lies in the global basket. An
    // object in no basket has no model and is not shown.
    return owner != nullptr && owner->get_basket() == dbm_global_basket();
}

void struct_info::get_sub_objects(Zor_object* object, Zor_group_rec* group) const
{
    // Only the object's own basket is walked, one level; the tree goes deeper by asking again for
    // each sub-object.
    Zor_basket_rec* own = object != nullptr ? object->get_user_rec() : nullptr;
    if (own == nullptr || group == nullptr)
        return;
    Sub_objects s{this, group};
    own->traverse_by_type(&n_basic_user, store_shown, &s);
}

void struct_info::get_parents(Zor_object* object, Zor_group_rec* group) const
{
    Zor_basket_rec* basket = object != nullptr ? object->get_basket() : nullptr;
    // The null test must come before get_model. In a top basket the owner is the model's object
    // and no tree element, so the group stays as it was and the object has no parent.
    if (basket == nullptr || group == nullptr || basket == basket->get_model())
        return;
    Zor_object* owner = basket->get_owner();
    if (owner != nullptr && is_shown(owner))
        group->store_object(owner);
}

struct_info* struct_info_new() { return new struct_info(1); }

lavis_struct_info_factory lavis_set_struct_info_factory(lavis_struct_info_factory f)
{
    const lavis_struct_info_factory before = factory();
    // Null puts struct_info_new back, so lavis_new_struct_info can call the factory without a
    // test.
    factory() = f != nullptr ? f : struct_info_new;
    return before;
}

// The default factory allocates with new, so the caller has to delete the result or hand it to an
// owner.
struct_info* lavis_new_struct_info() { return factory()(); }
