/*
 * Keeps one icon's picture, its place in a cache, its file path and the pixmap made from the
 * picture for drawing. Constructors, assignment and set() all empty the icon through the plain
 * init() before they fill it. An icon made from a file name starts without a picture, which load()
 * reads later. Replaced and loaded pictures are flagged in the parent cache's changed table, and
 * pixmaps are freed through an installed interface, so this code makes no X calls itself.
 */
#include "frame/ima_icon_cache.h"
#include "frame/zor_color.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"
#include "runtime/zor_interfaces.h"

#include <memory>

namespace {

std::unique_ptr<Zor_bitmap> blank_bitmap(int width, int height)
{
    auto bitmap = std::make_unique<Zor_bitmap>();
    // One bad dimension replaces both: 48 x 0 gives the default width and height, not 48 by the
    // default height.
    if (width <= 0 || height <= 0) {
        width = ima_props.get_icon_width();
        height = ima_props.get_icon_height();
    }
    bitmap->set(width, height, 8, -1, nullptr);
    return bitmap;
}

std::string full_path(const char* name)
{
    char* expanded = fut_extend_filename(name);
    std::string path = expanded != nullptr ? expanded : "";
    delete[] expanded;
    return path;
}

}  // namespace

Zor_icon::Zor_icon() { init(); }

Zor_icon::Zor_icon(const Zor_icon& other) { copy(other); }

// The drawing code records each pixmap with its icon's address, so the entry must go before the
// icon does.
Zor_icon::~Zor_icon() { release_pixmap(); }

Ima_pixmap_interface& ima_pixmaps() { return zor_interface_slot<Ima_pixmap_interface>().get(); }

Ima_pixmap_interface* ima_install_pixmaps(Ima_pixmap_interface* pixmaps, const char* owner)
{
    return zor_interface_slot<Ima_pixmap_interface>().install(pixmaps, owner);
}

// The interface reads pixmap and pixmap_display from the icon, so it is called before they are
// zeroed. Once they are zero, a second call frees nothing.
void Zor_icon::release_pixmap()
{
    if (pixmap != 0)
        ima_pixmaps().free_pixmap(*this);
    pixmap = 0;
    pixmap_display = nullptr;
    pixmap_width = pixmap_height = 0;
}

Zor_icon::Zor_icon(const char* name, int16_t applic, int16_t index, Zor_icon_cache* cache)
{
    init(name, applic, index, cache);
}

Zor_icon::Zor_icon(Zor_bitmap* source, int16_t applic, int16_t index, Zor_icon_cache* cache, bool copy)
{
    init(source, applic, index, cache, copy);
}

Zor_icon::Zor_icon(int width, int height, int16_t applic, int16_t index, Zor_icon_cache* cache)
{
    init(width, height, applic, index, cache);
}

Zor_icon& Zor_icon::operator=(const Zor_icon& other)
{
    if (this != &other)
        copy(other);
    return *this;
}

void Zor_icon::init()
{
    applic_index = bitmap_index = 0;
    filename.clear();
    parent = nullptr;
    bitmap.reset();
    release_pixmap();
}

namespace {

// A cache handed in wins over the application index. An index outside 0 to all_caches - 1 gives no
// parent, and changes to such an icon are recorded nowhere.
Zor_icon_cache* parent_of(Zor_icon_cache* cache, int16_t applic, int16_t index)
{
    if (cache != nullptr)
        return cache;
    if (applic == -1 && index == -1)
        return nullptr;  // a text icon
    if (applic < 0 || applic >= Zor_icon_cache::all_caches)
        return nullptr;
    return Zor_icon_cache::get_icon_cache(applic);
}

}  // namespace

void Zor_icon::give_background()
{
    if (bitmap)
        bitmap->set_background_color(Zor_icon_cache::get_background());
}

void Zor_icon::init(int width, int height, int16_t applic, int16_t index, Zor_icon_cache* cache)
{
    init();
    applic_index = applic;
    bitmap_index = index;
    parent = parent_of(cache, applic, index);
    bitmap = blank_bitmap(width, height);
    give_background();
}

void Zor_icon::init(const char* name, int16_t applic, int16_t index, Zor_icon_cache* cache)
{
    init();
    applic_index = applic;
    bitmap_index = index;
    parent = parent_of(cache, applic, index);
    set_filename(name, false);
}

// With copy false the icon takes ownership of source and deletes it later, so the caller must not.
// A null source leaves the icon without a picture.
void Zor_icon::init(Zor_bitmap* source, int16_t applic, int16_t index, Zor_icon_cache* cache, bool copy)
{
    init();
    applic_index = applic;
    bitmap_index = index;
    parent = parent_of(cache, applic, index);
    if (source != nullptr) {
        if (copy)
            bitmap = std::make_unique<Zor_bitmap>(*source);
        else
            bitmap.reset(source);
    }
    give_background();
}

void Zor_icon::reset()
{
    bitmap.reset();
    init();
}

void Zor_icon::set(Zor_bitmap* source, int16_t applic, int16_t index, Zor_icon_cache* cache, bool copy)
{
    if (bitmap && bitmap.get() != source) {
        // Must come before the reset and init(): set_changed() needs a valid picture and uses the
        // old parent and index.
        set_changed(true);
        bitmap.reset();
    }
    if (source != nullptr && bitmap.get() == source) {
        (void)bitmap.release();  // the icon's own image: taken over again below
        copy = false;
    }
    init(source, applic, index, cache, copy);
}

zor_boolean Zor_icon::set_filename(const char* name, zor_boolean do_load)
{
    if (name == nullptr || *name == 0) {
        filename.clear();
        return true;
    }
    const std::string path = full_path(name);
    // With do_load, an unchanged path keeps the picture already held instead of reading the file
    // again.
    const bool keep = path == filename;
    filename = path;
    return do_load ? load(keep) : true;
}

// An empty path counts as success even without a picture, so callers must still check valid(). A
// kept picture is not read again, but it is still resized to the current icon size and flagged as
// changed.
zor_boolean Zor_icon::load(zor_boolean keep)
{
    if (filename.empty())
        return true;
    if (!bitmap) {
        bitmap = std::make_unique<Zor_bitmap>();
        if (!bitmap->read_bitmap_file(filename.c_str()))
            bitmap->reset();
    } else if (!keep) {
        if (!bitmap->read_bitmap_file(filename.c_str()))
            bitmap->reset();
    }
    if (!bitmap->valid())
        return false;
    bitmap->resize(ima_props.get_icon_width(), ima_props.get_icon_height());
    bitmap->init_background_color();
    set_changed(true);
    return true;
}

zor_boolean Zor_icon::set_changed(zor_boolean flag)
{
    if (!valid())
        return false;
    // The sign of the index is ignored and slots count from 0: 3 and -3 both give slot 2, while 0
    // gives -1 and is not recorded. The result is true for a valid icon even then.
    const int slot = (bitmap_index < 0 ? -bitmap_index : bitmap_index) - 1;
    if (parent != nullptr && slot >= 0 && slot < static_cast<int>(parent->changed.size()))
        parent->changed[slot] = flag ? 1 : 0;
    return true;
}

zor_boolean Zor_icon::has_changed() const
{
    if (!valid() || parent == nullptr)
        return false;
    const int slot = (bitmap_index < 0 ? -bitmap_index : bitmap_index) - 1;
    return slot >= 0 && slot < static_cast<int>(parent->changed.size()) && parent->changed[slot] != 0;
}

// The reset comes first, so copying an icon onto itself would lose its picture; operator= guards
// against that. The pixmap is not copied, because each one is registered to a single icon.
void Zor_icon::copy(const Zor_icon& other)
{
    reset();
    if (other.bitmap)
        bitmap = std::make_unique<Zor_bitmap>(*other.bitmap);
    applic_index = other.applic_index;
    bitmap_index = other.bitmap_index;
    parent = other.parent;
    filename = other.filename;
}

bool Zor_icon::operator==(const Zor_icon& other) const
{
    if (this == &other)
        return true;
    // Paths decide only when at least one picture is absent, so a loaded and an unloaded icon with
    // the same path are equal.
    if (bitmap && other.bitmap)
        return *bitmap == *other.bitmap;
    return filename == other.filename;
}

zor_boolean Zor_icon::valid() const { return bitmap && bitmap->valid(); }

void Zor_icon::clear()
{
    // The pixmap shows the old picture, so it is dropped and the next black and white draw makes a
    // new one.
    release_pixmap();
    if (!valid())
        return;
    bitmap->set_background_color(Zor_icon_cache::get_background());
    bitmap->clear(static_cast<int>(Zor_icon_cache::get_background()));
}

zor_boolean Zor_icon::draw_hatch(int step, int colour)
{
    if (!valid())
        return false;
    // A colour of -1 selects the display's top shadow, converted from its pixel value first.
    return bitmap->draw_hatch(
        step, colour == -1 ? static_cast<int>(col_untranslate_pixel(ima_display_state.top_shadow)) : colour);
}

void Zor_icon::print_for_debug(const char* title) const
{
    const char* parent_name = "UNKNOWN";
    if (parent != nullptr && parent->version && !parent->version->application_name.empty())
        parent_name = parent->version->application_name.c_str();
    mes_printf("%s: valid:%d appl:%d bitm:%d file:'%s' bitmap:%lx parent:%s\n", title ? title : "Zor_icon",
               int(valid()), applic_index, bitmap_index, filename.c_str(),
               static_cast<unsigned long>(reinterpret_cast<uintptr_t>(bitmap.get())), parent_name);
}
