// The interactive program's colour switch and the colour state saved around
// bitmap widgets.
#include "frame/col_engine.h"

#include "colour/col_state.h"

#include <algorithm>

std::int32_t kex_icon_colors_pending = 0;

namespace {

// A single slot, not a stack: a second save overwrites the first, and a restore uses it up. The
// arrays are indexed by colour number.
struct Saved_state {
    bool valid = false;
    unsigned long pixels[c_max_colors] = {};
    zor_boolean pixel_set[c_max_colors] = {};
    std::uint32_t words[c_max_colors] = {};
    // Not owned. The restore follows it only while it is still the default table.
    Zor_colortable* table = nullptr;
    std::vector<Zor_colortable::Saved_entry> entries;
};
Saved_state saved;

// Once asked is set the server is not asked again, whether it granted the colour or refused it.
struct Extra_pixel {
    bool asked = false;
    unsigned long pixel = 0;
};
Extra_pixel tooltip, yellow;

// Returns 0 until a table with a display is found, and tries again on the next call; after that
// the remembered pixel is returned without a round trip.
unsigned long shared_pixel(Extra_pixel& extra, int r, int g, int b)
{
    if (!col_get_true_color_mode())
        return 0;
    Display* d = col_get_default_display();
    Zor_colortable* table = d != nullptr ? col_find_colortable(d) : col_get_default_colortable();
    if (!extra.asked && table != nullptr && table->get_display() != nullptr) {
        extra.asked = true;
        XColor x{};
        // Moves the 8-bit component to the high byte: 231 becomes 59136, and 255 becomes 65280,
        // which still fits 16 bits.
        x.red = static_cast<unsigned short>(r * 256);
        x.green = static_cast<unsigned short>(g * 256);
        x.blue = static_cast<unsigned short>(b * 256);
        x.flags = DoRed | DoGreen | DoBlue;
        // A refusal leaves the pixel as it was.
        if (XAllocColor(table->get_display(), *table->get_colormap(), &x))
            extra.pixel = x.pixel;
    }
    return extra.pixel;
}

} // namespace

Zor_program_behaviour& zor_program_behaviour()
{
    // Built on the first call and handed out by reference, so every caller reads and changes the
    // same object.
    static Zor_program_behaviour behaviour;
    return behaviour;
}

void col_note_icon_colors_read()
{
    if (zor_program_behaviour().engine && col_get_true_color_mode())
        kex_icon_colors_pending = 1;
}

unsigned long col_tooltip_pixel() { return shared_pixel(tooltip, 255, 255, 231); }
unsigned long col_yellow_pixel() { return shared_pixel(yellow, 255, 255, 0); }

// The lowest number wins when several share a pixel. Entries without their set flag are skipped
// whatever pixel they hold, and *position is left untouched when the result is false.
bool col_position_of_pixel(unsigned long pixel, unsigned long* position)
{
    const Col_state& s = col_state();
    for (int i = 0; i < c_max_colors; ++i)
        if (s.true_pixel_set[i] && s.true_pixels[i] == pixel) {
            *position = static_cast<unsigned long>(i);
            return true;
        }
    return false;
}

void col_save_color_state()
{
    Col_state& s = col_state();
    std::copy(std::begin(s.true_pixels), std::end(s.true_pixels), saved.pixels);
    std::copy(std::begin(s.true_pixel_set), std::end(s.true_pixel_set), saved.pixel_set);
    std::copy(std::begin(zor_rgb_state().rgb_values), std::end(zor_rgb_state().rgb_values), saved.words);
    saved.table = s.default_table;
    // The entries are copied as values, not as node pointers, so the table may free or rebuild its
    // nodes before the restore.
    saved.entries = saved.table != nullptr ? saved.table->copy_entries() : std::vector<Zor_colortable::Saved_entry>{};
    saved.valid = true;
}

void col_restore_color_state()
{
    if (!saved.valid)
        return;
    Col_state& s = col_state();
    std::copy(std::begin(saved.pixels), std::end(saved.pixels), s.true_pixels);
    std::copy(std::begin(saved.pixel_set), std::end(saved.pixel_set), s.true_pixel_set);
    std::copy(std::begin(saved.words), std::end(saved.words), zor_rgb_state().rgb_values);
    // Only into the table the entries came from: a table made since the
    // save is left as it is.
    if (saved.table != nullptr && saved.table == s.default_table)
        saved.table->replace_entries(saved.entries);
    saved.entries.clear();
    // A further restore does nothing until the next save.
    saved.valid = false;
}

// Walks each bucket from head to tail; replace_entries relies on this order to rebuild the same
// chains.
std::vector<Zor_colortable::Saved_entry> Zor_colortable::copy_entries() const
{
    std::vector<Saved_entry> entries;
    for (int bucket = 0; bucket < c_max_hash_table; ++bucket)
        for (const color_index* e = hash_table[bucket]; e != nullptr; e = e->nxt)
            entries.push_back({bucket, e->rgb, e->index});
    return entries;
}

void Zor_colortable::replace_entries(const std::vector<Saved_entry>& entries)
{
    zor_note_color_change();
    for (color_index*& bucket : hash_table)
        while (bucket != nullptr) {
            // The link is read before the delete, since the node may not be touched afterwards.
            color_index* following = bucket->nxt;
            delete bucket;
            bucket = following;
        }
    // Appended at each bucket's tail, so the order is the saved one.
    color_index* tails[c_max_hash_table] = {};
    for (const Saved_entry& saved_entry : entries) {
        // A bucket number outside the table would write beyond hash_table, so such an entry is
        // dropped.
        if (saved_entry.bucket < 0 || saved_entry.bucket >= c_max_hash_table)
            continue;
        auto* e = new color_index;
        e->rgb = saved_entry.rgb;
        e->index = saved_entry.index;
        // For two entries of bucket 3, the first becomes the head and the tail, and the second is
        // linked behind it. Inserting at the head would reverse the chain.
        color_index*& tail = tails[saved_entry.bucket];
        if (tail == nullptr)
            hash_table[saved_entry.bucket] = e;
        else
            tail->nxt = e;
        tail = e;
    }
}
