/*
 * Keeps icons in numbered slots, in a table of caches and two further caches for loaded and merged
 * icons. Each cache is itself a bitmap, a grid of cells from which get_icon cuts an icon when it
 * is first asked for. Callers use indexes from 1, whose sign is ignored when the slot is looked
 * up, while slots count from 0. find_free_index supplies a slot for a new icon, set_icon fills it
 * and marks it changed, and expand adds rows when the grid is full. Where a reference table
 * exists, it counts the users of each slot, and a count of 0 makes the slot free again.
 */
#include "frame/ima_icon_cache.h"
#include "frame/zor_color.h"

#include "dbm/zor_node.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The table of caches lives as long as the program; it is made on first use
// so that no static constructor depends on another.
struct Cache_table {
    Zor_icon_cache caches[Zor_icon_cache::all_caches];
    Zor_icon_cache loaded;
    Zor_icon_cache merged;
    // Not owned: a reset only sets it to null and deletes nothing.
    Zor_icon_cache* reference_icons = nullptr;
};

Cache_table& table()
{
    // The caches' constructors run during this initialisation, so the init() they call must not
    // use table(): entering it again at that point is undefined behaviour.
    static Cache_table caches;
    return caches;
}

// Both 3 and -3 give slot 2. Index 0 gives -1, so callers have to refuse 0 before they use the
// slot.
int slot_of(int index) { return (index < 0 ? -index : index) - 1; }

}  // namespace

Zor_icon_cache* ima_icon_caches() { return table().caches; }
Zor_icon_cache& ima_loaded_icons() { return table().loaded; }
Zor_icon_cache& ima_merged_icons() { return table().merged; }
Zor_icon_cache* ima_get_reference_icons() { return table().reference_icons; }
void ima_set_reference_icons(Zor_icon_cache* cache) { table().reference_icons = cache; }

void ima_reset_all_caches()
{
    for (Zor_icon_cache& cache : table().caches)
        cache.reset();
    table().loaded.reset();
    table().merged.reset();
    table().reference_icons = nullptr;
    delete glob_user_icon_bitmap;
    // Set to null so that a second reset does not delete the same bitmap again.
    glob_user_icon_bitmap = nullptr;
}

// The drawing state holds X pixels; the icons' pixels are colour numbers.
unsigned long Zor_icon_cache::get_background() { return col_untranslate_pixel(ima_display_state.background); }

Zor_icon_cache::Zor_icon_cache() { init(); }

Zor_icon_cache::Zor_icon_cache(int width, int height, zor_boolean with_references, int columns, int rows)
{
    init(width, height, with_references, columns, rows);
}

Zor_icon_cache::Zor_icon_cache(Zor_bitmap** bitmaps, int count) { init(bitmaps, count); }

Zor_icon_cache::Zor_icon_cache(const char* directory, const char* filter) { init(directory, filter); }

Zor_icon_cache::~Zor_icon_cache()
{
    // -1 stands for no open file.
    if (fp != -1)
        ::close(fp);
}

// Keeps the tables, which share the slot as their subscript, at the same length.
void Zor_icon_cache::resize_tables(int slots)
{
    icons.resize(static_cast<std::size_t>(slots));
    changed.resize(static_cast<std::size_t>(slots), 0);
    // An empty table means that this cache counts no references, so it must stay empty.
    if (!reference.empty())
        reference.resize(static_cast<std::size_t>(slots), 0);
}

// Puts the fields and tables back to their starting state but leaves the image alone; reset()
// drops the image before it calls this.
zor_boolean Zor_icon_cache::init()
{
    last_index = icon_width = icon_height = max_size_x = max_size_y = 0;
    reference.clear();
    // Clearing first destroys the old icons; resize alone would keep those in the first slots.
    icons.clear();
    icons.resize(first_capacity);
    changed.assign(first_capacity, 0);
    version = std::make_unique<ima_version_header>();
    image_header = std::make_unique<ima_image_header>();
    fp = -1;
    applic_index = -1;
    set_type("bitm");
    return true;
}

zor_boolean Zor_icon_cache::init(int width, int height, zor_boolean with_references, int columns, int rows)
{
    // init() sets applic_index to -1, but the cache keeps its place in the table, so its number is
    // carried across.
    const int16_t own_index = applic_index;
    init();
    applic_index = own_index;
    // A size of 0 or less takes the icon size from ima_props.
    icon_width = static_cast<int16_t>(width <= 0 ? ima_props.get_icon_width() : width);
    icon_height = static_cast<int16_t>(height <= 0 ? ima_props.get_icon_height() : height);
    max_size_x = static_cast<int16_t>(std::clamp(columns, 0, 1024));
    max_size_y = static_cast<int16_t>(std::clamp(rows, 0, 1024));
    last_index = 0;
    // The tables may be longer than the grid has cells, since they get at least first_capacity
    // slots. A grid of 80 by 16 needs 1280.
    const int slots = std::max(first_capacity, max_size_x * max_size_y);
    // This has to come before resize_tables, which leaves an empty reference table empty.
    if (with_references)
        reference.assign(static_cast<std::size_t>(slots), 0);
    resize_tables(slots);
    // Without columns or rows the cache starts with no image, and expand() makes one when the
    // first slot is needed.
    if (max_size_x > 0 && max_size_y > 0) {
        const zor_boolean made = Zor_bitmap::set(cell_size * max_size_x, cell_size * max_size_y, 8, -1, nullptr);
        set_type("bitm");
        return made;
    }
    Zor_bitmap::reset();
    return true;
}

zor_boolean Zor_icon_cache::init(Zor_bitmap** bitmaps, int count)
{
    if (!init(-1, -1, true, 80, 16))
        return false;
    if (bitmaps == nullptr || count <= 0)
        return true;
    for (int i = 0; i < count; ++i) {
        // Skipped bitmaps leave no gap, because last_index grows only after a success: a bitmap, a
        // null and another bitmap become icons 1 and 2.
        if (bitmaps[i] == nullptr || last_index >= capacity())
            continue;
        if (set_icon(bitmaps[i], last_index + 1, true)) {
            changed[last_index] = 1;
            ++last_index;
        }
    }
    // From here on this cache counts no references, so find_free_index only appends and does not
    // reuse slots.
    reference.clear();
    // Adds a row to the 16 made above and empties the slots from last_index on.
    return expand();
}

// A reset cache is a new one: no image, no slots and no grid, so that a
// session start makes it again and the next icon finds a slot.
void Zor_icon_cache::reset()
{
    if (fp != -1) {
        ::close(fp);
        fp = -1;
    }
    Zor_bitmap::reset();
    // This sets applic_index to -1 as well; init_session_headless numbers the table's caches
    // again.
    init();
}

Zor_icon_cache* Zor_icon_cache::get_icon_cache(int index)
{
    if (index < 0 || index >= all_caches) {
        mes_printf("ERROR: Zor_icon_cache::get_icon_cache - wrong application index '%d' was specified.\n", index);
        return nullptr;
    }
    // The pointer leads into the table, which keeps ownership.
    return &table().caches[index];
}

int Zor_icon_cache::get_applic_index(const char* name)
{
    if (name == nullptr)
        return -1;
    for (int i = 0; i < application_caches; ++i) {
        // The first cache with this name wins; a cache without a version header is passed over.
        const Zor_icon_cache& cache = table().caches[i];
        if (cache.version && cache.version->application_name == name)
            return i;
    }
    return -1;
}

int Zor_icon_cache::get_icon_kind(int applic, int bitmap_index)
{
    if (applic >= application_caches)
        return 0;
    return bitmap_index != 0 ? 3 : 1;
}

zor_boolean Zor_icon_cache::init_session_headless(int width, int height, zor_boolean application)
{
    ima_display_state.tool_mode = !application;
    Zor_icon_cache& first = table().caches[0];
    // Set before init, which carries the number over.
    first.applic_index = 0;
    // The display's start and the graphical start both come here: a cache
    // made for the same size and still untouched is not made again (its
    // image is megabytes).
    const int w = width <= 0 ? ima_props.get_icon_width() : width;
    const int h = height <= 0 ? ima_props.get_icon_height() : height;
    // Untouched means the same sizes, no icon in a slot, no change mark and no reference. The 80
    // and 16 must agree with the init call below, or the cache would be made again at each start.
    const bool untouched = first.valid() && first.last_index == 0 && first.icon_width == w &&
                           first.icon_height == h && first.max_size_x == 80 && first.max_size_y == 16 &&
                           std::all_of(first.icons.begin(), first.icons.end(), [](const auto& i) { return !i; }) &&
                           std::all_of(first.changed.begin(), first.changed.end(), [](auto c) { return c == 0; }) &&
                           std::all_of(first.reference.begin(), first.reference.end(), [](auto c) { return c == 0; });
    if (!untouched)
        first.init(width, height, true, 80, 16);
    // Numbers the caches at each start, because a reset leaves them at -1. Only the first cache
    // gets its image here.
    for (int i = 0; i < all_caches; ++i)
        table().caches[i].applic_index = static_cast<int16_t>(i);
    return true;
}

// Finds the icon of an index, cutting it from the grid if necessary. Icons of a nonzero index
// belong to the cache, whereas the one made for index 0 with a text is stored nowhere and belongs
// to the caller. The result can be null or an icon that is not valid, so callers test both.
Zor_icon* Zor_icon_cache::get_icon(int index, const char* text)
{
    if (index == 0) {
        if (text == nullptr)
            return nullptr;
        auto* icon = new Zor_icon(icon_width, icon_height, -1, -1, nullptr);
        icon->filename.clear();
        return icon;  // the text is rendered when the icon is drawn on a display
    }
    const int slot = slot_of(index);
    if (slot < 0 || slot >= capacity())
        return nullptr;
    std::unique_ptr<Zor_icon>& entry = icons[slot];
    if (slot < last_index) {
        if (entry && entry->valid())
            return entry.get();
        // The columns are counted from the image's real width. With 80 columns, slot 85 is the
        // cell in column 5 of row 1.
        const int columns = Zor_bitmap::w / cell_size;
        if (columns > 0) {
            Zor_bitmap* cell = get_sub_image(cell_size * (slot % columns), cell_size * (slot / columns), cell_size,
                                             cell_size, 1.0, false);
            if (cell != nullptr && cell->valid()) {
                cell->resize(ima_props.get_icon_width(), ima_props.get_icon_height());
                // Without copying, the cell passes to set_icon, which also deletes it on failure,
                // so it must not be deleted here.
                set_icon(cell, index, false);
                changed[slot] = 0;  // the icon equals its cell
            } else {
                delete cell;
            }
        }
        return icons[slot].get();
    }
    // A slot from last_index on has no cell to cut from. It gets an icon without a bitmap, which
    // the caller can fill; last_index does not grow by this.
    if (!entry)
        entry = std::make_unique<Zor_icon>(nullptr, -1, static_cast<int16_t>(index), this);
    return entry.get();
}

Zor_icon* Zor_icon_cache::get_icon(int applic, int index, const char* text)
{
    // No icon is wanted here, so this returns before get_icon_cache could report a wrong
    // application number.
    if (index == 0 && text == nullptr)
        return nullptr;
    Zor_icon_cache* cache = get_icon_cache(applic);
    if (cache == nullptr) {
        mes_printf("ERROR: Zor_icon_cache::get_icon - failed to find Zor_icon_cache for index %d\n", applic);
        return nullptr;
    }
    return cache->get_icon(index, text);
}

// Puts a bitmap, or a blank one for null, into a slot. With copy false the bitmap is handed over,
// even when the call fails. last_index is not raised, so a new slot must have been taken with
// find_free_index or be counted by the caller.
zor_boolean Zor_icon_cache::set_icon(Zor_bitmap* bitmap, int index, bool copy)
{
    std::unique_ptr<Zor_bitmap> blank;
    if (bitmap == nullptr) {
        // The pointer holds the blank bitmap until the checks are passed, and then lets go of it
        // as the icon takes over.
        blank = std::make_unique<Zor_bitmap>(ima_props.get_icon_width(), ima_props.get_icon_height(), 8, -1, nullptr);
        bitmap = blank.get();
        copy = false;
    }
    const int slot = slot_of(index);
    // Index 0 would give slot -1, so it is refused before the slot is used.
    if (index == 0 || !bitmap->valid() || slot >= capacity()) {
        mes_printf("ERROR: Zor_icon_cache::set_icon - invalid bitmap index '%d' or invalid bitmap specified.\n",
                   index);
        // A blank bitmap is excluded because its own pointer frees it.
        if (!copy && !blank)
            delete bitmap;  // it was handed over
        return false;
    }
    (void)blank.release();
    // An icon already in the slot is refilled rather than replaced, so pointers handed out by
    // get_icon stay valid.
    if (icons[slot])
        icons[slot]->set(bitmap, applic_index, static_cast<int16_t>(index), this, copy);
    else
        icons[slot] = std::make_unique<Zor_icon>(bitmap, applic_index, static_cast<int16_t>(index), this, copy);
    icons[slot]->bitmap->set_background_color(get_background());
    // The grid cell is not written here; the mark records that the icon and its cell may differ.
    changed[slot] = 1;
    return true;
}

zor_boolean Zor_icon_cache::set_icon(Zor_bitmap* bitmap, int applic, int index, bool copy)
{
    Zor_icon* icon = get_icon(applic, index, nullptr);
    if (icon == nullptr) {
        mes_printf("ERROR: Zor_icon_cache::set_icon - unable to find icon with index %d.\n", index);
        return false;
    }
    // The icon keeps its own numbers and parent; only its bitmap is exchanged.
    icon->set(bitmap, icon->applic_index, icon->bitmap_index, icon->parent, copy);
    return icon->set_changed(true);
}

zor_boolean Zor_icon_cache::set_icon(const char* filename, int applic, int index, zor_boolean load)
{
    if (filename == nullptr || *filename == 0 || index == 0) {
        mes_printf("ERROR: Zor_icon_cache::set_icon - invalid filename '%s' or bitmap index '%d' specified.\n",
                   filename ? filename : "NULL", index);
        return false;
    }
    Zor_icon* icon = get_icon(applic, index, nullptr);
    if (icon == nullptr) {
        mes_printf("ERROR: Zor_icon_cache::set_icon - unable to get icon (%d, %s).\n", index, filename);
        return false;
    }
    return icon->set_filename(filename, load);
}

zor_boolean Zor_icon_cache::set_icon(const char* filename, const char* application_name, int index, zor_boolean)
{
    const int applic = get_applic_index(application_name);
    if (applic < 0) {
        mes_printf("ERROR: Zor_icon_cache::set_icon - unable to find application '%s'.\n",
                   application_name ? application_name : "NULL");
        return false;
    }
    return set_icon(filename, applic, index, true);
}

zor_boolean Zor_icon_cache::set_icon(const char* filename, zor_node_rec* node, zor_boolean load)
{
    if (node == nullptr)
        return false;
    return set_icon(filename, node->applic_index, node->bitmap_index, load);
}

// Returns a slot, not an index, so callers add 1; -1 means that none is left. The slot comes back
// cleared and, in a counting cache, with a count of 0. The caller has to raise that count, or the
// next call finds the same slot again.
int Zor_icon_cache::find_free_index()
{
    int slot = -1;
    // The lowest unused slot is taken first. A cache without a reference table skips this and only
    // appends.
    if (!reference.empty())
        for (int s = 0; s < last_index; ++s)
            if (reference[s] == 0) {
                slot = s;
                break;
            }
    // With 80 by 16 cells and last_index 1280 the grid is full; a 17th row makes slot 1280
    // available, which is index 1281.
    if (slot < 0 && last_index >= max_size_x * max_size_y)
        expand();
    // The limits are tested again because expand() can fail, and then slot stays -1.
    if (slot < 0 && last_index < max_size_x * max_size_y && last_index < capacity()) {
        slot = last_index;
        if (!reference.empty())
            reference[slot] = 0;
        ++last_index;
    }
    if (slot < 0) {
        fau_severe_error("no free index available for creating another icon\n");
        return -1;
    }
    // Cleared only after last_index has grown, so that get_icon treats an appended slot as one
    // with a cell.
    clear_icon(slot + 1);
    return slot;
}

// Adds at least one row to the grid and brings image and tables to the new size. Icons below
// last_index stay where they are, while those from there on are destroyed, so pointers to them
// must not be kept across this call.
zor_boolean Zor_icon_cache::expand()
{
    if (max_size_x <= 0)
        max_size_x = 80;
    const int rows = std::max(max_size_y + 1, last_index / max_size_x + 1);
    // The product is formed in 64 bits before the comparison. At 80 columns, 409 rows give 32720
    // and pass, while 410 give 32800 and are refused.
    if (int64_t{rows} * max_size_x > INT16_MAX)
        return false;  // slots are 16-bit numbers
    max_size_y = static_cast<int16_t>(rows);
    const int width = cell_size * max_size_x, height = cell_size * max_size_y;
    zor_boolean done = true;
    if (!Zor_bitmap::valid()) {
        done = Zor_bitmap::set(width, height, 8, -1, nullptr);
        set_type("bitm");
        if (done) {
            Zor_bitmap::clear(static_cast<int>(get_background()));
        }
    } else if (Zor_bitmap::w < width || Zor_bitmap::h < height) {
        // The image grows only; a side that is already larger keeps its size.
        done = extend(std::max(width, Zor_bitmap::w), std::max(height, Zor_bitmap::h));
    }
    const int slots = std::max(capacity(), max_size_x * max_size_y);
    resize_tables(slots);
    // Slots not yet in use start empty, even if get_icon had placed an icon without a bitmap
    // there.
    for (int s = last_index; s < slots; ++s) {
        icons[s].reset();
        changed[s] = 0;
        if (!reference.empty())
            reference[s] = 0;
    }
    return done;
}

zor_boolean Zor_icon_cache::store_icon(Zor_bitmap* bitmap, int16_t* index_cell)
{
    // Zeroed first, so that each failure below leaves 0, which is no icon.
    if (index_cell != nullptr)
        *index_cell = 0;
    if (bitmap == nullptr || !bitmap->valid()) {
        mes_print("ERROR: Zor_icon_cache::store_icon - specified bitmap is invalid.");
        return false;
    }
    const int slot = find_free_index();
    // The bitmap is copied, so the caller keeps its own.
    if (slot < 0 || !set_icon(bitmap, slot + 1, true))
        return false;
    // Counted only after the icon is set: if that fails, the count stays 0 and the slot can be
    // found again.
    if (!reference.empty())
        ++reference[slot];
    if (index_cell != nullptr)
        *index_cell = static_cast<int16_t>(slot + 1);
    return true;
}

zor_boolean Zor_icon_cache::store_icon(Zor_bitmap* bitmap, int applic, int16_t* index_cell)
{
    Zor_icon_cache* cache = applic >= 0 && applic < all_caches ? &table().caches[applic] : nullptr;
    if (cache == nullptr) {
        mes_printf("ERROR: Zor_icon_cache::store_icon - unable to find icon cache %d.\n", applic);
        return false;
    }
    return cache->store_icon(bitmap, index_cell);
}

zor_boolean Zor_icon_cache::copy_icon(int to_index, Zor_icon_cache* from_cache, int from_index)
{
    if (from_cache == nullptr || to_index == 0 || from_index == 0) {
        mes_printf("ERROR: Zor_icon_cache::copy_icon - wrong arguments: from_bitmap:%lx, to_bitmap_index:%d, "
                   "from_bitmap_index:%d\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(from_cache)), to_index, from_index);
        return false;
    }
    // This may cut the source icon from its grid cell, so the icon need not have been used before.
    Zor_icon* source = from_cache->get_icon(from_index);
    if (source == nullptr || !source->valid()) {
        mes_printf("ERROR: Zor_icon_cache::copy_icon - unable to find icon '%d'.\n", from_index);
        return false;
    }
    if (!set_icon(source->bitmap.get(), to_index, true)) {
        mes_printf("ERROR: Zor_icon_cache::copy_icon - unable to set icon '%d'.\n", to_index);
        return false;
    }
    return true;
}

// The index cell is both input and output. A positive index is overwritten in place; 0 or a
// negative one gets a new slot, whose index is written back. For -5, slot 4 loses a reference, and
// if slot 9 is free the cell becomes 10.
zor_boolean Zor_icon_cache::copy_icon(int to_applic, int16_t* index_cell, int from_applic, int from_index)
{
    if (index_cell == nullptr)
        return false;
    Zor_icon_cache* target = get_icon_cache(to_applic);
    Zor_icon_cache* source = from_applic >= 0 && from_applic < all_caches ? &table().caches[from_applic] : nullptr;
    if (target == nullptr)
        return false;
    int index = *index_cell;
    if (index <= 0) {
        // The new slot is sought before the old reference is dropped. In the other order an old
        // slot with a single user would count as free and could be cleared and handed out here.
        const int slot = target->find_free_index();
        if (slot < 0)
            return false;
        if (index < 0 && target->counts_references() && slot_of(index) < target->capacity() &&
            target->reference[slot_of(index)] > 0)
            --target->reference[slot_of(index)];
        if (target->counts_references())
            ++target->reference[slot];
        index = slot + 1;
        *index_cell = static_cast<int16_t>(index);
    }
    return target->copy_icon(index, source, from_index);
}

void Zor_icon_cache::clear_icon(int index)
{
    Zor_icon* icon = get_icon(index);
    if (icon == nullptr || !icon->valid()) {
        // A slot past the image's cells has no icon yet: give it a blank one.
        const int slot = slot_of(index);
        // The null bitmap makes set_icon create a blank one.
        if (slot >= 0 && slot < capacity() && set_icon(nullptr, index, false))
            return;
        mes_printf("ERROR: Zor_icon_cache::clear_icon - unable to find icon %d.\n", index);
        return;
    }
    icon->clear();
}

void Zor_icon_cache::clear(int applic)
{
    Zor_icon_cache* cache = get_icon_cache(applic);
    if (cache == nullptr)
        return;
    // The first cache keeps counting references; the others lose their table and from then on only
    // append.
    if (applic != 0 && cache->last_index > 0)
        cache->reference.clear();
    // Icons and image stay in place; appending merely starts again at slot 0.
    cache->last_index = 0;
}

void Zor_icon_cache::remove_icon(int applic, int index)
{
    Zor_icon_cache* cache = get_icon_cache(applic);
    const int slot = slot_of(index);
    if (cache == nullptr || index == 0 || !cache->counts_references() || slot >= cache->capacity())
        return;
    // Only the count falls, and not below 0. The icon stays until find_free_index hands the slot
    // out again.
    if (cache->reference[slot] > 0)
        --cache->reference[slot];
}

// Copies an icon of the merged cache into the first cache and notes its new index in the map,
// which relink_icon reads later. If merged icon 3 lands in slot 11, map[2] becomes 12 and 12 is
// returned. On failure the result is 0 and the map is unchanged.
int16_t Zor_icon_cache::merge_icon(int index, std::vector<int16_t>& map)
{
    Zor_icon_cache& target = table().caches[0];
    if (index <= 0 || index > static_cast<int>(map.size()))
        return 0;
    const int slot = target.find_free_index();
    if (slot < 0 || !target.copy_icon(slot + 1, &table().merged, index))
        return 0;
    // The icon starts with one user, the one it is merged for.
    if (target.counts_references())
        target.reference[slot] = 1;
    map[index - 1] = static_cast<int16_t>(slot + 1);
    return static_cast<int16_t>(slot + 1);
}

// Serves further users of an icon that merge_icon has already copied, so it must run after it.
// With map[2] = 12, both 3 and -3 return -12 and raise the count of slot 11. The negative sign
// marks a shared icon, which copy_icon replaces by a new slot instead of overwriting. A map entry
// of 0 gives 0.
int16_t Zor_icon_cache::relink_icon(int index, const std::vector<int16_t>& map)
{
    Zor_icon_cache& target = table().caches[0];
    const int slot = slot_of(index);
    if (index == 0 || slot >= static_cast<int>(map.size()))
        return 0;
    const int mapped = map[slot];
    if (target.counts_references() && mapped > 0 && mapped - 1 < target.capacity())
        ++target.reference[mapped - 1];
    return static_cast<int16_t>(-mapped);
}

zor_boolean Zor_icon_cache::has_changed() const
{
    // Marks in slots past last_index do not count.
    for (int s = 0; s < last_index && s < static_cast<int>(changed.size()); ++s)
        if (changed[s] != 0)
            return true;
    return false;
}

void Zor_icon_cache::reset_changed() { std::fill(changed.begin(), changed.end(), 0); }

// The full row counts even if few icons are in it, and in icon sizes, not in cells of the grid
// image.
int Zor_icon_cache::get_width() const { return icon_width * max_size_x; }

int Zor_icon_cache::get_height() const
{
    if (max_size_x <= 0)
        return 0;
    // Rounds up to whole rows: 81 icons in 80 columns give 160 / 80 = 2 rows.
    return icon_height * ((last_index + max_size_x - 1) / max_size_x);
}

int Zor_icon_cache::get_depth() const
{
    // A cache without bitmaps reports a depth of 1. Icons not yet cut from the grid are not
    // considered.
    int deepest = 1;
    for (const auto& icon : icons)
        if (icon && icon->bitmap)
            deepest = std::max(deepest, icon->bitmap->depth);
    return deepest;
}

void Zor_icon_cache::print_for_debug(const char* title) const
{
    mes_printf("\n%s version:%d application:%s\n", title ? title : "Zor_icon_cache", version ? version->version : 0,
               version ? version->application_name.c_str() : "");
    mes_printf("last_index   : %d\n", last_index);
    mes_printf("icon_width   : %d\n", icon_width);
    mes_printf("icon_height  : %d\n", icon_height);
    mes_printf("max_size_x   : %d\n", max_size_x);
    mes_printf("max_size_y   : %d\n", max_size_y);
    mes_printf("depth        : %d\n", get_depth());
    mes_print("changed      : ");
    // Printed as indexes, which are one higher than the slots.
    for (int s = 0; s < last_index && s < static_cast<int>(changed.size()); ++s)
        if (changed[s] != 0)
            mes_printf("%d ", s + 1);
    mes_print("\n");
}
