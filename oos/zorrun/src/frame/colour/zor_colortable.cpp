/*
 * Maps colour words to X pixels, one table per display and colormap. Building a table links it
 * into the shared list, takes colour cells and fills a hash of words; later lookups go through
 * get_x_pixel(), which adds an entry when a word is new. With a palette, add_color() either writes
 * a cell the table owns or settles for the nearest existing one. In true-colour mode the colour
 * numbers act as pixels and col_true_color_store() receives the colour behind each. The destructor
 * unlinks the table and gives back the cells marked in allocate_table.
 */
#include "colour/col_hiding_colors.h"
#include "colour/col_state.h"

#include "runtime/fau.h"
#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <X11/StringDefs.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The format must take two unsigned numbers and then a string, in that order, because the
// arguments are passed that way whatever it says.
void trace(const char* format, unsigned long pixel, std::uint32_t word, const std::string& text)
{
    if (fut_debug)
        mes_printf(format, static_cast<unsigned>(pixel), static_cast<unsigned>(word), text.c_str());
}

// The hiding colours' resource values of a shell (defaults without one).
void read_hiding_resources(Widget shell)
{
    Col_state& s = col_state();
    for (int i = 0; i < 6; ++i) {
        const Col_hiding_resource& r = col_hiding_resources[i];
        // Starting from the default lets the same assignment below serve the case without a shell.
        String value = const_cast<char*>(r.default_value);
        if (shell != nullptr) {
            // The value is a plain String written at offset 0 of the variable, and the default has
            // the same type, so Xt needs no converter.
            XtResource resource = {const_cast<char*>(r.name), const_cast<char*>(r.class_name),
                                   const_cast<char*>(XtRString), sizeof(String), 0,
                                   const_cast<char*>(XtRString), const_cast<char*>(r.default_value)};
            XtGetApplicationResources(shell, &value, &resource, 1, nullptr, 0);
        }
        // The text is copied into the shared state, so it does not depend on how long Xt keeps its
        // string.
        s.hiding_texts[i] = value != nullptr ? value : r.default_value;
    }
}

// Special numbers start at 1, so special 1 reads hiding_texts[0]. read_hiding_resources() must
// have run before: an empty text gives 0 here, not the default.
int word_of_text(int special) { return static_cast<int>(col_parse_rgb(col_state().hiding_texts[special - 1].c_str())); }

// The nearest of `count` colour records to a word; -1 (after the severe
// error) when none lies within reach.
long find_nearest_pixel(int count, const XColor* records, std::uint32_t word)
{
    // X components have 16 bits, so the 8-bit ones are scaled by 256 before they are compared.
    const int r = col_red(word) * 256, g = col_green(word) * 256, b = col_blue(word) * 256;
    long best = -1;
    // Only a summed distance below 100000 counts as near. Full white scales to 65280 per
    // component, so black is 195840 away and is refused, while an X white of 65535 is only 765
    // away.
    long best_distance = 100000;
    for (int i = 0; i < count; ++i) {
        const long d = std::labs(records[i].red - r) + std::labs(records[i].green - g) + std::labs(records[i].blue - b);
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<long>(records[i].pixel);
            if (d == 0)
                break;
        }
    }
    if (best < 0)
        fau_severe_error("simply can't allocate all zor_colors needed.  Sorry.");
    return best;
}

} // namespace

Zor_colortable::Zor_colortable(Widget shell, Colormap cmap) { build(shell, shell != nullptr ? XtDisplay(shell) : nullptr, cmap); }

// Without a shell there is no resource database to ask, so the hiding colours take their default
// texts.
Zor_colortable::Zor_colortable(Display* display, Colormap cmap) { build(nullptr, display, cmap); }

void Zor_colortable::build(Widget shell, Display* display, Colormap cmap)
{
    // Announced first, as in the other methods that change a table.
    zor_note_color_change();
    static std::uint64_t tables_made = 0;
    // Counting starts at 1 and never goes back when a table is destroyed, so a later table cannot
    // be mistaken for an earlier one.
    serial_ = ++tables_made;
    Col_state& s = col_state();
    Zor_rgb_state& rgb = zor_rgb_state();
    // From the first table on, the numbered colours can be set.
    col_install_rgb_display();
    x_disp = display;
    // The depth is capped at 8, which limits a palette table to 256 colours: depth 24 gives 256,
    // depth 4 gives 16.
    const int depth = std::min(8, DefaultDepth(display, DefaultScreen(display)));
    // Only a table built while the list is empty becomes the default, so this test must come
    // before the table links itself in.
    if (s.tables == nullptr)
        s.default_table = this;
    nxt = s.tables;
    s.tables = this;
    color_map = cmap != 0 ? cmap : DefaultColormap(display, DefaultScreen(display));
    const bool true_color = s.true_color;

    unsigned long planes[4] = {0, 0, 0, 0};
    unsigned long base = 0;
    bool have_planes = false;
    if (rgb.hiding_priorities) {
        read_hiding_resources(shell);
        if (fut_debug)
            mes_print("try to allocate priority colors\n");
        // One base pixel with four planes yields 16 writable cells, the base combined with each
        // subset of the plane bits. True-colour visuals have no writable cells, so the request is
        // not made there.
        if (!true_color && XAllocColorCells(x_disp, color_map, False, planes, 4, &base, 1)) {
            have_planes = true;
        } else if (!true_color && fut_debug) {
            mes_print("unable to allocate priority colors\n");
        }
        // This overwrites the shared numbered colours, so numbers 0 to 5 change for all tables,
        // not just this one.
        const auto set = [&](int number, int special) {
            rgb.rgb_values[number] = static_cast<std::uint32_t>(word_of_text(special));
        };
        if (true_color) {
            // The hiding colours use their colour numbers as pixels.
            static constexpr int special_of_number[6] = {2, 6, 5, 4, 3, 1};
            // Number 1 reads special 6, which is hiding_texts[5], the same text the plane branch
            // below uses for priority 4.
            for (int n = 0; n <= 5; ++n)
                set(n, special_of_number[n]);
            for (int n = 6; n <= 10; ++n)
                rgb.rgb_values[n] = col_hiding_extra_colors[n - 6];
        } else if (have_planes) {
            // The priority pixels are nested: priority 4 sets p0, 3 adds p1, 2 adds p2 and 1 adds
            // p3. Drawing with GXor therefore keeps the stronger colour: P|p0 drawn over
            // P|p0|p1|p2 leaves P|p0|p1|p2, priority 2. The background P has none of the plane
            // bits, so GXand with it clears them.
            const unsigned long P = base, p0 = planes[0], p1 = planes[1], p2 = planes[2], p3 = planes[3];
            set(0, col_hiding_background);
            // The kind in the top byte keeps this entry apart from an ordinary colour with the
            // same RGB, since lookups compare the whole word.
            add_color(rgb.rgb_values[0] | 0x03000000u, P, true);
            trace("hiding background pixel : %x, rgb : %x %s\n", P, rgb.rgb_values[0], s.hiding_texts[1]);
            set(5, col_hiding_highlight);
            add_color(rgb.rgb_values[5] | 0x02000000u, P | p1, true);
            trace("hiding highlight pixel  : %x, rgb : %x %s\n", P | p1, rgb.rgb_values[5], s.hiding_texts[0]);
            // This cell differs from priority 1 only by the missing p1 and shows the highlight
            // colour. It gets no hash entry, so no word leads to it.
            store_x_color(P | p0 | p2 | p3, rgb.rgb_values[5]);
            set(1, col_hiding_priority_4);
            add_color(rgb.rgb_values[1] | 0x07000000u, P | p0, true);
            trace("priority color 4 pixel  : %x, rgb : %x %s\n", P | p0, rgb.rgb_values[1], s.hiding_texts[5]);
            set(2, col_hiding_priority_3);
            add_color(rgb.rgb_values[2] | 0x06000000u, P | p0 | p1, true);
            trace("priority color 3 pixel  : %x, rgb : %x %s\n", P | p0 | p1, rgb.rgb_values[2], s.hiding_texts[4]);
            set(3, col_hiding_priority_2);
            add_color(rgb.rgb_values[3] | 0x05000000u, P | p0 | p1 | p2, true);
            trace("priority color 2 pixel  : %x, rgb : %x %s\n", P | p0 | p1 | p2, rgb.rgb_values[3],
                  s.hiding_texts[3]);
            set(4, col_hiding_priority_1);
            add_color(rgb.rgb_values[4] | 0x04000000u, P | p0 | p1 | p2 | p3, true);
            // Only the values of numbers 6 to 10 are set here; their cells follow below with the
            // other ordinary colours.
            for (int n = 6; n <= 10; ++n)
                rgb.rgb_values[n] = col_hiding_extra_colors[n - 6];
            trace("priority color 1 pixel  : %x, rgb : %x %s\n", P | p0 | p1 | p2 | p3, rgb.rgb_values[4],
                  s.hiding_texts[2]);
        }
    }

    const int n = col_get_nr_colormap_entries(x_disp, shell);
    nr_colors = std::min(n, 1 << depth);
    // Pixels are colour numbers here, not colormap cells, so every slot of the record array may be
    // used and searched.
    if (true_color)
        nr_colors = c_max_colors;
    if (!true_color) {
        // XQueryColors takes the pixel of each record as input, so the indices must be filled in
        // before the call.
        for (int i = 0; i < nr_colors; ++i) {
            xcolormap[i].pixel = static_cast<unsigned long>(i);
            xcolormap[i].flags = DoRed | DoGreen | DoBlue;
            allocate_table[i] = false;
        }
        // The cells taken above stay ours.
        if (have_planes)
            for (int i = 0; i < nr_colors; ++i)
                allocate_table[i] = false;
        // The colormap's present contents are read back, including hiding colours just stored, so
        // that a nearest search compares with what the server really shows.
        XQueryColors(x_disp, color_map, xcolormap, nr_colors);
    }

    if (true_color) {
        // Colour numbers are the pixels; each gets a shared colour.
        for (int number = 0; number < rgb.nr_rgb_values; ++number)
            add_color(rgb.rgb_values[number], static_cast<unsigned long>(number), true);
        if (rgb.hiding_priorities) {
            static constexpr std::uint32_t kinds[6] = {0x03, 0x07, 0x06, 0x05, 0x04, 0x02};
            // Numbers 0 to 5 get a second entry under their word with the kind byte, so number 1
            // is found both plain and with 0x07 on top. Nothing is stored, because the loop above
            // already gave the pixel its colour.
            for (int number = 0; number <= 5; ++number)
                add_color((rgb.rgb_values[number] & 0xFFFFFFu) | (kinds[number] << 24), static_cast<unsigned long>(number), false);
        }
        return;
    }

    // With one or two colours no cells are requested; get_x_pixel() then finds the nearest
    // existing one when a word is first asked for.
    if (nr_colors > 2) {
        // With hiding priorities on, numbers 0 to 5 are skipped even when the planes were refused.
        // Without planes they have no cell of their own, and get_x_pixel() searches the nearest
        // for them.
        int first = rgb.hiding_priorities ? 6 : 0;
        if (have_planes) {
            const unsigned long P = base, p0 = planes[0], p1 = planes[1], p2 = planes[2], p3 = planes[3];
            // Seven of the 16 plane combinations were used for the hiding colours; these are the
            // other nine. They serve numbers 6 to 14, so ordinary allocation continues at 15.
            const unsigned long cells[9] = {P | p2,      P | p0 | p2, P | p1 | p2,      P | p3,     P | p0 | p3,
                                            P | p1 | p3, P | p0 | p1 | p3, P | p2 | p3, P | p1 | p2 | p3};
            for (int i = 0; i < 9 && 6 + i < rgb.nr_rgb_values; ++i)
                add_color(rgb.rgb_values[6 + i], cells[i], true);
            first = 15;
        }
        // All cells in one request (one round trip to the server instead of
        // one a colour); the server hands free cells out lowest first either
        // way. When not all are free, each colour takes what is left.
        const int wanted = rgb.nr_rgb_values - first;
        // A short list can end before the first number left to allocate, which makes wanted
        // negative; the size is held at zero then.
        std::vector<unsigned long> cells(static_cast<std::size_t>(std::max(wanted, 0)));
        // The request succeeds for all cells or for none. With 64 numbers and first at 15 it asks
        // for 49.
        if (wanted > 0 && XAllocColorCells(x_disp, color_map, False, nullptr, 0, cells.data(),
                                           static_cast<unsigned>(wanted))) {
            for (int k = 0; k < wanted; ++k)
                add_color(rgb.rgb_values[first + k], cells[std::size_t(k)], true);
        } else {
            for (int number = first; number < rgb.nr_rgb_values; ++number) {
                unsigned long pixel = 0;
                if (XAllocColorCells(x_disp, color_map, False, nullptr, 0, &pixel, 1))
                    add_color(rgb.rgb_values[number], pixel, true);
                else
                    add_color(rgb.rgb_values[number], static_cast<unsigned long>(n), false);
            }
        }
    }
    // An undefined colour draws with the pixel found for number 0, and the cell itself is not
    // touched.
    if (rgb.nr_rgb_values > 0)
        add_color(not_defined_mask, get_x_pixel(rgb.rgb_values[0]), false);
}

Zor_colortable::~Zor_colortable()
{
    zor_note_color_change();
    Col_state& s = col_state();
    // Walking the links instead of the tables lets the head and the middle of the list be unlinked
    // the same way.
    Zor_colortable** link = &s.tables;
    while (*link != nullptr && *link != this)
        link = &(*link)->nxt;
    if (*link == this)
        *link = nxt;
    else
        fau_severe_error("unable to deallocate colortable");
    // No other table takes over as default. Until one is built on an empty list, the remaining
    // tables use their own colormaps.
    if (s.default_table == this)
        s.default_table = nullptr;
    // Only palette cells are given back here, and only those this table marked as its own; pixels
    // borrowed by a nearest search are left alone.
    if (!s.true_color && x_disp != nullptr) {
        unsigned long pixels[c_max_colors];
        int count = 0;
        for (int i = 0; i < nr_colors; ++i)
            if (allocate_table[i]) {
                pixels[count++] = static_cast<unsigned long>(i);
                allocate_table[i] = false;
            }
        if (count > 0)
            XFreeColors(x_disp, color_map, pixels, count, 0);
    }
    for (color_index*& bucket : hash_table)
        while (bucket != nullptr) {
            color_index* following = bucket->nxt;
            delete bucket;
            bucket = following;
        }
}

// Records the wanted colour locally before sending it on, so later nearest searches see it without
// asking the server.
void Zor_colortable::store_x_color(unsigned long pixel, std::uint32_t word)
{
    zor_note_color_change();
    // The record array has c_max_colors slots; a pixel beyond them is dropped without an error.
    if (pixel >= c_max_colors)
        return;
    XColor& record = xcolormap[pixel];
    record.pixel = pixel;
    // An 8-bit component goes into the high byte: 0xFF becomes 0xFF00.
    record.red = static_cast<unsigned short>(col_red(word) * 256);
    record.green = static_cast<unsigned short>(col_green(word) * 256);
    record.blue = static_cast<unsigned short>(col_blue(word) * 256);
    record.flags = DoRed | DoGreen | DoBlue;
    if (col_state().true_color) {
        col_true_color_store(x_disp, color_map, pixel, word);
        return;
    }
    // Cells are written in the default table's colormap, the same one get_color() queries; without
    // a default the table uses its own.
    Zor_colortable* first = col_state().default_table != nullptr ? col_state().default_table : this;
    XStoreColor(x_disp, *first->get_colormap(), &record);
}

// Enters a word at the head of its hash chain without looking for an older entry, so with
// duplicates the newest is found first. The index is the given pixel when it is in range, and
// otherwise the nearest known colour; callers pass the entry count on purpose to force that
// search.
color_index* Zor_colortable::add_color(std::uint32_t word, unsigned long pixel, bool store)
{
    zor_note_color_change();
    auto* entry = new color_index;
    entry->rgb = word;
    const std::size_t bucket = word % c_max_hash_table;
    entry->nxt = hash_table[bucket];
    hash_table[bucket] = entry;
    // The pixel must be below both the display's entry count and the array size. With 256 entries,
    // pixel 255 is used as given and 256 starts the search.
    if (pixel < static_cast<unsigned long>(col_get_nr_colormap_entries(x_disp, nullptr)) && pixel < c_max_colors) {
        entry->index = pixel;
        if (store) {
            // The mark means that this table owns the cell: change_color() may rewrite it and the
            // destructor frees it.
            allocate_table[pixel] = true;
            store_x_color(pixel, word);
        }
    } else {
        entry->index = static_cast<unsigned long>(find_nearest_pixel(nr_colors, xcolormap, word));
        if (fut_debug)
            mes_printf("searched_color : %x\n", static_cast<unsigned>(word));
    }
    return entry;
}

// Finds the entry through the number's old word, so it must run before the numbered list takes the
// new value. The entry keeps its pixel, which lets a rewritten cell recolour what is already drawn
// with it.
void Zor_colortable::change_color(unsigned number, std::uint32_t word)
{
    zor_note_color_change();
    std::uint32_t old = 0;
    if (!col_get_color_by_number(static_cast<int>(number), &old))
        return;
    color_index** link = &hash_table[old % c_max_hash_table];
    while (*link != nullptr && (*link)->rgb != old)
        link = &(*link)->nxt;
    color_index* entry = *link;
    if (entry == nullptr)
        return;
    *link = entry->nxt;
    // The bucket depends on the word, so the entry has to move to the new word's chain or later
    // lookups would miss it.
    entry->rgb = word;
    const std::size_t bucket = word % c_max_hash_table;
    entry->nxt = hash_table[bucket];
    hash_table[bucket] = entry;
    // Keeps an index that names no slot, such as a failed search's -1 cast to unsigned, out of
    // both arrays.
    if (entry->index < c_max_colors) {
        if (allocate_table[entry->index])
            store_x_color(entry->index, word);
        else {
            XColor& record = xcolormap[entry->index];
            record.red = static_cast<unsigned short>(col_red(word) * 256);
            record.green = static_cast<unsigned short>(col_green(word) * 256);
            record.blue = static_cast<unsigned short>(col_blue(word) * 256);
        }
    }
}

// Compares the whole word, kind byte included. A miss passes the entry count as pixel, which makes
// add_color() search the nearest colour and remember it, so the search runs once per word, and a
// lookup may change the table.
unsigned long Zor_colortable::get_x_pixel(std::uint32_t word)
{
    for (color_index* e = hash_table[word % c_max_hash_table]; e != nullptr; e = e->nxt)
        if (e->rgb == word)
            return e->index;
    return add_color(word, static_cast<unsigned long>(col_get_nr_colormap_entries(x_disp, nullptr)), false)->index;
}

XColor Zor_colortable::get_x_color(Zor_color color)
{
    XColor x{};
    const std::uint32_t word = color.get_rgb();
    x.pixel = col_translate_pixel(get_x_pixel(word));
    // The components come from the requested word, so they can differ from what the cell shows
    // when the pixel was only the nearest one.
    x.red = static_cast<unsigned short>(col_red(word) * 256);
    x.green = static_cast<unsigned short>(col_green(word) * 256);
    x.blue = static_cast<unsigned short>(col_blue(word) * 256);
    x.flags = DoRed | DoGreen | DoBlue;
    return x;
}

Zor_color Zor_colortable::get_color(unsigned long pixel)
{
    std::uint32_t word = 0;
    if (col_state().true_color) {
        // The records hold components times 256, so shifting by 8 gives the bytes back; a pixel
        // outside the array yields word 0.
        if (pixel < c_max_colors)
            word = col_word(xcolormap[pixel].red >> 8, xcolormap[pixel].green >> 8, xcolormap[pixel].blue >> 8);
    } else {
        XColor x{};
        x.pixel = pixel;
        Zor_colortable* first = col_state().default_table != nullptr ? col_state().default_table : this;
        XQueryColor(x_disp, *first->get_colormap(), &x);
        // Keeps the high byte of each component: red 0xFF00, green 0x8000 and blue 0 become
        // 0xFF8000.
        word = ((static_cast<std::uint32_t>(x.red) * 256) & 0xFF0000u) | (x.green & 0xFF00u) | (x.blue / 256u);
    }
    bool known = false;
    // Word and pixel must both match, because the same word may be entered under another pixel.
    for (color_index* e = hash_table[word % c_max_hash_table]; e != nullptr; e = e->nxt)
        if (e->rgb == word && e->index == pixel)
            known = true;
    if (!known)
        add_color(word, pixel, false);
    return Zor_color::from_word(word);
}
