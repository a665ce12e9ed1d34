/*
 * Keeps a raster image as a drawable value: it holds the pixels, recolours them by the options,
 * places them in a 2D world and finds the pixel under a pick. Placement is a chain in which wmm
 * and the pixel counts give hmm, these with ref and the world give the corners p1 to p3, and the
 * corners give the per-pixel steps dx and dy. apply_options runs that chain along with the colour
 * changes on whatever pixels are held, so the base image has to be in place before it. Each record
 * owns its pixel buffer, and COPY allocates a new one.
 */
#include "d2con_values/v_bitmap_rec.h"

#include "d2con_values/s_bitmap_functions.h"
#include "d2con_values/s_hooks.h"
#include "d2con_values/s_world_2d_rec.h"
#include "d2con_values/v_point_rec.h"
#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "dbm/dbm_defs.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "gdglib/gdg_tolerance.h"
#include "kex/kex_error.h"
#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_version.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

BASIC_DEFINE_POOL(D2con_bitmap_rec, "bitmap_rec")

D2con_bitmap_rec::D2con_bitmap_rec()
{
    init();
}

D2con_bitmap_rec::~D2con_bitmap_rec()
{
    release_owned_pixels();
}

// Overwrites the data pointer without releasing it, so it suits a new record or one whose pixels
// have already been released.
void D2con_bitmap_rec::init()
{
    owner = nullptr;
    second_name = "";
    wmm = hmm = 0.0;
    ref = p1 = p2 = p3 = dx = dy = GDGVector(0, 0, 0);
    last_viewport = nullptr;
    origin_point = nullptr;
    file_read = false;
    data_size = 0;
    data = nullptr;
    width = height = 0;
    filename = "";
    xsize = ysize = 0.0;
    // The record owns the pixels it holds.
    no_static_data = true;
}

// Hands the references of both base parts, the options and the owner to the callback. The owner
// goes by address, which lets the callback replace it in this record; a null owner is not
// reported.
void D2con_bitmap_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data_)
{
    g2d_drawable::find_object(function, data_);
    g2d_geometry::find_object(function, data_);
    options.FIND_OBJECT(function, data_);
    if (owner != nullptr)
        function(&owner, data_);
}

zor_boolean D2con_bitmap_rec::handle_node_event(zor_node_rec* node, void*)
{
    return d2con_is_event(node, "val");
}

D2CON_NODE_OF(D2con_bitmap_rec, d2con_node_index::bitmap_rec)

bool D2con_bitmap_rec::operator==(const Zor_value& other) const
{
    if (&other == this)
        return true;
    // Identity is the one case that gives true. Two distinct records are not compared by content:
    // they raise a severe error, whose text depends on whether their node types agree.
    fau_severe_error(other.get_node() == get_node() && get_node() != nullptr
                         ? "The == operator for D2con_bitmap_rec was not properly overloaded!"
                         : "illegal argument for operator == of value D2con_bitmap_rec");
    return false;
}

// A bitmap has no symbol form: reading accepts any symbol and leaves the record as it is, and
// writing stores nothing.
zor_boolean D2con_bitmap_rec::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    return true;
}

void D2con_bitmap_rec::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) {}

// ---- placement ----------------------------------------------------------------------------------

bool D2con_bitmap_rec::set_hmm_from_wmm()
{
    // Both pixel counts must be nonzero because the ratio below divides by width, and a zero
    // height would give a flat bitmap. The sign of wmm does not matter to this test.
    if (width == 0 || height == 0 || std::fabs(wmm) <= 0.01) {
        mes_printf("ERROR: D2con_bitmap_rec::set_hmm_from_wmm() - wrong bitmap size: width:%d or height:%d pixels "
                   "wmm:%lf mm\n",
                   width, height, wmm);
        return false;
    }
    // Keeps the pixels square: 200 by 100 pixels at a wmm of 50 give an hmm of 25, or -25 when the
    // options ask for a height that is not positive.
    hmm = std::fabs(wmm * height / width);
    if (!options.height_positive)
        hmm = -hmm;
    return true;
}

bool D2con_bitmap_rec::set_frame()
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr) {
        mes_print("ERROR: D2con_bitmap_rec::set_frame - world pointer is null.\n");
        return false;
    }
    // Turns an offset from ref, measured along the bitmap's own axes, into a point. The world
    // scales and rotates the offset, ref is added afterwards, and z is taken from ref unchanged.
    const auto corner = [&](double u, double v) {
        double x = 0.0, y = 0.0;
        w->scale_rotate_vector(u, v, &x, &y);
        return GDGVector(ref.x + x, ref.y + y, ref.z);
    };
    // The corners run round the bitmap from ref: p1 ends the width, p3 ends the height and p2 lies
    // opposite ref. set_raster_vectors and pixel_to_world_xy rely on p1 and p3 having these roles.
    p1 = corner(wmm, 0.0);
    p2 = corner(wmm, hmm);
    p3 = corner(0.0, hmm);
    return true;
}

namespace {
bool is_null_vector(const GDGVector& v)
{
    return std::fabs(v.x) < gdg_length_tolerance && std::fabs(v.y) < gdg_length_tolerance &&
           std::fabs(v.z) < gdg_length_tolerance;
}
}  // namespace

bool D2con_bitmap_rec::set_raster_vectors()
{
    // First the full edges, divided down to one pixel further on. They come from the corners, so
    // set_frame must have run since the last change of ref, wmm or hmm.
    dx = GDGVector(p1.x - ref.x, p1.y - ref.y, p1.z - ref.z);
    dy = GDGVector(p3.x - ref.x, p3.y - ref.y, p3.z - ref.z);
    if (is_null_vector(dx) || is_null_vector(dy) || width <= 0 || height <= 0) {
        mes_printf("ERROR: D2con_bitmap_rec::set_raster_vectors - bitmap too small: width:%lf height:%lf (mm)\n",
                   wmm, hmm);
        return false;
    }
    dx = GDGVector(dx.x / width, dx.y / width, dx.z / width);
    dy = GDGVector(dy.x / height, dy.y / height, dy.z / height);
    // The second test is needed because an edge long enough in itself can still give a step below
    // the length tolerance once it is shared among many pixels.
    if (is_null_vector(dx) || is_null_vector(dy)) {
        mes_printf("ERROR: D2con_bitmap_rec::set_raster_vectors - too many pixels in too small bitmap: width:%lf "
                   "height:%lf (mm)      width:%lf height:%lf (pixels)\n",
                   wmm, hmm, static_cast<double>(width), static_cast<double>(height));
        return false;
    }
    return true;
}

bool D2con_bitmap_rec::pixel_to_world_xy(double a, double b, GDGVector* point) const
{
    if (point == nullptr || width <= 0 || height <= 0) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::pixel_to_world_xy.\n");
        return false;
    }
    // Uses fractions of the edges instead of dx and dy, so it needs the corners but not
    // set_raster_vectors. In a bitmap 200 pixels wide, a = 50 gives fa = 0.25, a quarter of the
    // way from ref to p1. Values outside the image are extrapolated, not refused.
    const double fa = a / width, fb = b / height;
    *point = GDGVector(ref.x + (p1.x - ref.x) * fa + (p3.x - ref.x) * fb,
                       ref.y + (p1.y - ref.y) * fa + (p3.y - ref.y) * fb,
                       ref.z + (p1.z - ref.z) * fa + (p3.z - ref.z) * fb);
    return true;
}

bool D2con_bitmap_rec::vectorize(Zor_group_rec* results)
{
    if (results == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::vectorize.\n");
        return false;
    }
    return d2con_hook_bitmap_vectorize(*this, results);
}

// ---- the owning object ---------------------------------------------------------------------------

bool D2con_bitmap_rec::point_post_action_par(Zor_object* object, Zor_object* point)
{
    // A null point, or an object whose value is not a point record, ends up as a null p and is
    // refused before any field is changed.
    const auto* p = point != nullptr ? dynamic_cast<const D2con_point_rec*>(
                                           d2con_object_value(point, d2con_node_index::point_geo))
                                     : nullptr;
    if (object == nullptr || p == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::point_post_action_par.\n");
        return false;
    }
    world = p->world;
    // The owner must be set before set_object_name, which returns at once without one.
    owner = object;
    set_object_name(nullptr);
    ref = p->get_point();
    return true;
}

namespace {
// Travels through the model traversal as the untyped data pointer and gathers the highest number
// already used with the prefix.
struct Name_search {
    std::string prefix;
    int highest = 0;
    zor_node_rec* type = nullptr;
    const Zor_object* self = nullptr;
};

void note_number(Zor_object* object, void* data)
{
    auto* s = static_cast<Name_search*>(data);
    const char* name = object != s->self ? object->get_name() : nullptr;
    if (name == nullptr || std::strncmp(name, s->prefix.c_str(), s->prefix.size()) != 0)
        return;
    const char* digits = name + s->prefix.size();
    // Only a suffix made wholly of digits counts, so with the prefix Bitmap_ the name Bitmap_12
    // counts and Bitmap_12a does not. The limit of nine digits keeps atoi, and the one added
    // later, within a 32-bit int.
    if (*digits == '\0' || std::strspn(digits, "0123456789") != std::strlen(digits) || std::strlen(digits) > 9)
        return;
    s->highest = std::max(s->highest, std::atoi(digits));
}
}  // namespace

void D2con_bitmap_rec::set_object_name(const char* name)
{
    // A name is given only during the owner's first evaluation and only while its name flag is
    // clear, so later evaluations do not rename the object.
    if (owner == nullptr || owner->get_flag(flag_name) || !owner->first_eval_on())
        return;
    std::string base = name != nullptr ? name : "";
    // The base name is the given name if there is one, then the file's base name, then the plain
    // word Bitmap.
    if (base.empty() && !filename.is_empty()) {
        Zor_dynstring directory, file;
        if (fut_get_dirname_basename(filename, &directory, &file))
            base = file.content();
    }
    if (base.empty())
        base = "Bitmap";
    Name_search search;
    search.prefix = base + "_";
    search.type = owner->get_main_type();
    search.self = owner;
    // Without a model nothing is searched and the number becomes 1. With Bitmap_1 and Bitmap_7
    // present the new name is Bitmap_8: gaps are not filled. The owner itself is skipped by
    // note_number.
    if (Zor_basket_rec* model = owner->get_model())
        model->traverse_by_type(search.type, nullptr, true, false, false, true, note_number, &search);
    owner->set_name((search.prefix + std::to_string(search.highest + 1)).c_str());
}

// ---- the image ----------------------------------------------------------------------------------------

bool D2con_bitmap_rec::check_bitmap_file(const char* name)
{
    if (name == nullptr || *name == '\0') {
        mes_print("ERROR: D2con_bitmap_rec::check_bitmap_file - invalid filename specified.\n");
        return false;
    }
    Zor_dynstring extended(name);
    fut_extend_filename(extended);
    return d2con_read_raster_file(*this, extended.content(), d2con_bitmap_max_size);
}

// Replaces the displayed pixels and colours with the untouched ones kept in the options. An empty
// base leaves a null buffer of size 0.
bool D2con_bitmap_rec::restore_base_image()
{
    const auto& base = options.base_pixels;
    char* copy = nullptr;
    if (!base.empty()) {
        // A separate buffer is needed because the record takes ownership and the later colour
        // steps change the pixels, while the base must stay as it was.
        copy = new char[base.size()];
        std::memcpy(copy, base.data(), base.size());
    }
    set_owned_data(copy, static_cast<int>(base.size()));
    data_size = static_cast<int>(base.size());
    std::memcpy(colormap, options.base_colormap.data(), sizeof(colormap));
    return true;
}

bool D2con_bitmap_rec::apply_options()
{
    // Recolouring comes first, so the lightness below is measured or adjusted on the changed
    // colours.
    d2con_image_change_colors(*this, options.changed_colormap.data());
    // The first evaluation records the lightness the image has; later ones, and records without an
    // owner, bring the image to the recorded value.
    if (owner != nullptr && owner->first_eval_on())
        options.lightness = d2con_image_lightness(*this);
    else
        d2con_image_adjust_lightness(*this, options.lightness);
    if (options.monochrome)
        d2con_image_set_monochrome(*this);
    if (options.greyscale)
        d2con_image_set_grey(*this);
    if (options.inverse)
        d2con_image_set_inverse(*this);
    // The order matters, since each step uses the results of the one before, and a failure skips
    // the rest of the chain. The mirroring below still runs, and the failure is reported at the
    // end.
    const bool placed = set_hmm_from_wmm() && set_frame() && set_raster_vectors();
    if (options.mirror_x)
        d2con_image_mirror_rows(*this);
    if (options.mirror_y)
        d2con_image_mirror_columns(*this);
    // A bitmap that cannot be placed (no pixels, no width, no world) is a
    // failed evaluation, not a placed one.
    return placed;
}

bool D2con_bitmap_rec::change_bitmap_color(const Basic_colormap_entry* old_color,
                                           const Basic_colormap_entry* new_color)
{
    if (old_color == nullptr || new_color == nullptr) {
        mes_print("ERROR: wrong call of function D2con_bitmap_rec::change_bitmap_color.\n");
        return false;
    }
    // Only notes the pair in the options; the pixels change when apply_options next uses the
    // changed colour map.
    return options.add_changed_color(old_color, new_color);
}

// ---- copies ---------------------------------------------------------------------------------------

void D2con_bitmap_rec::copy_placement(const D2con_bitmap_rec& s)
{
    copy_world(s);
    z_object = s.z_object;
    owner = s.owner;
    filename = s.filename;
    second_name = s.second_name;
    wmm = s.wmm;
    hmm = s.hmm;
    ref = s.ref;
    p1 = s.p1;
    p2 = s.p2;
    p3 = s.p3;
    dx = s.dx;
    dy = s.dy;
    last_viewport = s.last_viewport;
    origin_point = s.origin_point;
    options = s.options;
    xsize = s.xsize;
    ysize = s.ysize;
}

void D2con_bitmap_rec::COPY(const Zor_value* source, int)
{
    const auto* s = dynamic_cast<const D2con_bitmap_rec*>(source);
    // Leaves this record untouched for a source of another type, and for itself, whose buffer
    // would otherwise be replaced while being copied.
    if (s == nullptr || s == this)
        return;
    copy_placement(*s);
    copy_pixeldata(s);
    // Pixels of our own: the source keeps its.
    char* pixels = nullptr;
    if (s->data != nullptr && s->data_size > 0) {
        pixels = new char[static_cast<std::size_t>(s->data_size)];
        std::memcpy(pixels, s->data, static_cast<std::size_t>(s->data_size));
    }
    // Must follow copy_pixeldata, so that the record ends up with its own buffer. The size is then
    // set to 0 if there was nothing to copy, which keeps it in step with the null pointer.
    set_owned_data(pixels, s->data_size);
    data_size = pixels != nullptr ? s->data_size : 0;
    type = s->type;
    filename = s->filename;
    description = s->description;
    options = s->options;
}

// ---- the pick -------------------------------------------------------------------------------------

bool D2con_bitmap_rec::pick_pixel(const std::function<bool(double, double, GDGVector*)>& to_intern, double x,
                                  double y, double* px, double* py, Basic_colormap_entry* color) const
{
    const world_2d_rec* w = d2con_world_record_of(world);
    if (w == nullptr || wmm <= 0.001 || hmm <= 0.001) {
        kex_command_error("ERROR: KEX function 'pick_bitmap':\nworld pointer in selected bitmap is null or bitmap is "
                          "too small.",
                          999);
        return false;
    }
    GDGVector at;
    // Widening to 64 bits keeps the product of width and height from overflowing, and the
    // comparison makes sure the buffer covers every pixel that could be looked up. These cases
    // fail without a message, unlike the one above.
    if (!to_intern || !to_intern(x, y, &at) || data == nullptr || width <= 0 || height <= 0 ||
        static_cast<int64_t>(width) * height > data_size)
        return false;
    double u = 0.0, v = 0.0;
    // Undoes the rotation and scale that set_frame applied, giving the pick's offset from ref
    // along the bitmap's own axes.
    w->unscale_rotate_vector(at.x - ref.x, at.y - ref.y, &u, &v);
    // With 200 pixels over a wmm of 50, u = 12.6 gives 50.4. A pick beyond an edge is moved to the
    // border pixel, here 0 or 199.
    const double cx = std::clamp(width * u / wmm, 0.0, static_cast<double>(width - 1));
    const double cy = std::clamp(height * v / hmm, 0.0, static_cast<double>(height - 1));
    if (px != nullptr)
        *px = cx;
    if (py != nullptr)
        *py = cy;
    // The coordinates returned keep their fraction, and the cast drops it for the lookup: 50.4
    // reads column 50. The pixel value is an index into the colour map.
    if (color != nullptr)
        *color = colormap[pixel_at(static_cast<int>(cx), static_cast<int>(cy))];
    return true;
}

// ---- file types and registration -----------------------------------------------------------------

const std::vector<D2con_bitmap_file_type>& d2con_bitmap_file_types()
{
    // Built on the first call and kept, so the label texts are those in force at that moment and
    // the returned reference stays valid.
    static const std::vector<D2con_bitmap_file_type> types = {
        {basic_label_text(284, "GIF bitmap            (*.gif) "), "gif"},
        {basic_label_text(306, "TIFF bitmap           (*.tif) "), "tif"},
        {basic_label_text(285, "X11 bitmap            (*.xbm) "), "xbm"},
        {basic_label_text(283, "TARSEL Preview Image  (*.mod) "), "mod"},
        {basic_label_text(335, "ZOR Icon Bitmap File  (*.bitm)"), "bitm"},
    };
    return types;
}

void D2con_bitmap_rec::register_class()
{
    basic_record_pool<D2con_bitmap_rec>("bitmap_rec");
    basic_register_script_type("D2con_bitmap_rec", {});
    d2con_register_bitmap_functions();
    static const Zor_version stamp("mch/d2con/src/v_bitmap_rec", __DATE__, __TIME__);
}
