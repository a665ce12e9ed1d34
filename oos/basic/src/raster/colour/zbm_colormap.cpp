/*
 * Counts, compares and rewrites the colours of images whose 8-bit pixels are indices into the 256
 * entries of r, g and b. Much of the 8-bit work starts from color_statistics: the count of each
 * index tells which map entries matter, which one is free for a new colour and which can be
 * cleared. White and black sit at indices 0 and 1 in the standard form and at the display's own
 * pixels otherwise. The background is held as a pixel value and a mask with a flag a pixel, so it
 * can be recoloured apart from other pixels. Operations that renumber pixels adjust the map with
 * them, since either alone would change the picture.
 */
#include "raster/zor_bitmap.h"
#include "raster/zbm_support.h"

#include "colour/zbm_colour_services.h"
#include "colour/zbm_diffuse.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_set>

// Only the extremes enter, so pure red, pure green and pure blue all give 0.5, where grey_value
// weights the three components differently.
double zbm_col::lightness(int red, int green, int blue)
{
    const int mx = std::max({red, green, blue});
    const int mn = std::min({red, green, blue});
    return (mx + mn) / 2.0 / 255.0;
}

namespace {

// A bitmap read from a two-colour file holds only 0 and 1. Such pixels are
// counted eight at a time: a bitwise or over the words tells whether any
// pixel is more than 1, and for bytes of 0 and 1 a multiplication sums a
// word's bytes into its top byte, where a tally a pixel waits on memory.
bool only_zeros_and_ones(const uint8_t* p, std::size_t n, uint64_t& ones)
{
    // The constant serves twice: as the multiplier that adds up the bytes of a word, and as the
    // mask of the one bit a byte of 0 or 1 may have set.
    constexpr uint64_t bytes = 0x0101010101010101ull;
    uint64_t any = 0, sum = 0;
    std::size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t word = 0;
        // The copy reads eight bytes from an address that need not be aligned for a 64-bit word.
        std::memcpy(&word, p + k, sizeof word);
        any |= word;
        // A word with three bytes of 1 and five of 0 yields 3 in its top byte. The sum of a word
        // is at most 8 here, so no byte carries into the next; with larger bytes the sum is
        // meaningless, but then the result is false as well.
        sum += (word * bytes) >> 56;
    }
    // The last n % 8 pixels, which do not fill a word, are checked and summed singly.
    for (; k < n; ++k) {
        any |= p[k];
        sum += p[k];
    }
    // The count is stored whatever the result is, so a caller may use it only after true.
    ones = sum;
    return (any & ~bytes) == 0;
}

// Adds to the counts instead of replacing them, so border_counts can gather many pieces of rows in
// one table. The caller clears the table before the first piece.
template <class Count>
void tally(const uint8_t* p, std::size_t n, Count* counts)
{
    if (uint64_t ones = 0; only_zeros_and_ones(p, n, ones)) {
        counts[0] += static_cast<Count>(n - ones);
        counts[1] += static_cast<Count>(ones);
        return;
    }
    for (std::size_t k = 0; k < n; ++k)
        ++counts[p[k]];
}

}  // namespace

// Fills counts, which must have room for 256 values, and returns how many different indices occur.
// An invalid image leaves counts untouched, which is why the callers here pass a cleared array; a
// depth other than 8 clears it and returns 0. Two entries with the same colour count as two,
// because indices are counted and not colours.
int Zor_bitmap::color_statistics(int* counts) const
{
    if (!valid())
        return 0;
    if (depth != 8) {
        mes_printf("ERROR: color_statistics - not yet implemented for depth = %d\n", depth);
        std::fill(counts, counts + 256, 0);
        return 0;
    }
    const std::size_t n = pic.size();
    if (uint64_t ones = 0; only_zeros_and_ones(pic.data(), n, ones)) {
        std::fill(counts, counts + 256, 0);
        counts[0] = static_cast<int>(n - ones);
        counts[1] = static_cast<int>(ones);
        return (counts[0] > 0 ? 1 : 0) + (counts[1] > 0 ? 1 : 0);
    }
    // Four tallies taken in turn: a run of equal pixels then does not wait
    // on one counter (an image holds at most 2^26 pixels, so int is enough).
    std::array<std::array<int, 256>, 4> tallies{};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++tallies[0][pic[i]];
        ++tallies[1][pic[i + 1]];
        ++tallies[2][pic[i + 2]];
        ++tallies[3][pic[i + 3]];
    }
    // Up to three pixels remain after the groups of four; they go to the first tally, which is as
    // good as any because the four are added up below.
    for (; i < n; ++i)
        ++tallies[0][pic[i]];
    for (std::size_t v = 0; v < 256; ++v)
        counts[v] = tallies[0][v] + tallies[1][v] + tallies[2][v] + tallies[3][v];
    return static_cast<int>(std::count_if(counts, counts + 256, [](int c) { return c > 0; }));
}

// At depth 8 this is the number of indices in use, at depth 24 the number of different RGB
// triples. Other depths are reported and give 0.
int Zor_bitmap::get_number_of_colors() const
{
    if (!valid())
        return 0;
    if (depth == 8) {
        std::array<int, 256> counts{};
        return color_statistics(counts.data());
    }
    if (depth == 24) {
        std::unordered_set<uint32_t> seen;
        // The bound i + 2 keeps the read of a whole triple inside the data, even if its size were
        // no multiple of 3.
        for (std::size_t i = 0; i + 2 < pic.size(); i += 3)
            seen.insert(static_cast<uint32_t>(bitmap_pack_rgb(pic[i], pic[i + 1], pic[i + 2])));
        return static_cast<int>(seen.size());
    }
    mes_printf("ERROR: Zor_bitmap::get_number_of_colors - unexpected depth %d bits.\n", depth);
    return 0;
}

// True when exactly one index is in use. The index is written only in that case, so the caller's
// variable keeps its value on false.
zor_boolean Zor_bitmap::is_uni_color(int* index) const
{
    std::array<int, 256> counts{};
    if (!valid() || color_statistics(counts.data()) != 1)
        return false;
    if (index)
        *index = static_cast<int>(std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) - counts.begin());
    return true;
}

// True for one or two used indices. The results are written only when both pointers are given; an
// image of one colour reports it as the light one and -1 as the dark one, even if that colour is
// black.
zor_boolean Zor_bitmap::is_monochrome(int* light, int* dark) const
{
    // The lighter and the darker of the (at most two) colours.
    std::array<int, 256> counts{};
    if (!valid())
        return false;
    const int n = color_statistics(counts.data());
    if (n == 0 || n > 2)
        return false;
    int lo = -1, hi = -1;
    // With at most two used indices, the first one found becomes lo and a second one hi, so lo <
    // hi whenever both exist.
    for (int i = 0; i < 256; ++i) {
        if (counts[i] == 0)
            continue;
        if (lo < 0)
            lo = i;
        else
            hi = i;
    }
    if (light && dark) {
        if (hi < 0) {
            *light = lo;
            *dark = -1;
        } else {
            // On equal lightness the lower index counts as the darker one, which keeps the answer
            // definite.
            const bool lo_darker = zbm_col::lightness(r[lo], g[lo], b[lo]) <= zbm_col::lightness(r[hi], g[hi], b[hi]);
            *dark = lo_darker ? lo : hi;
            *light = lo_darker ? hi : lo;
        }
    }
    return true;
}

zor_boolean Zor_bitmap::is_black_and_white(zor_boolean* standard) const
{
    // Cleared before any return, so the caller finds false unless the standard map is recognised
    // below.
    if (standard)
        *standard = false;
    std::array<int, 256> counts{};
    if (!valid() || color_statistics(counts.data()) > 2)
        return false;
    if (standard && r[0] == 255 && g[0] == 255 && b[0] == 255 && r[1] == 0 && g[1] == 0 && b[1] == 0) {
        *standard = true;
        return true;
    }
    for (int i = 0; i < 256; ++i) {
        if (counts[i] == 0)
            continue;
        // The match is exact: a used entry of 254, 254, 254 is neither white nor black and makes
        // the answer false.
        const bool white_entry = r[i] == 255 && g[i] == 255 && b[i] == 255;
        const bool black_entry = r[i] == 0 && g[i] == 0 && b[i] == 0;
        if (!white_entry && !black_entry)
            return false;
    }
    return true;
}

// Greyscale here means nearly grey: in each used entry green and blue may each differ from red by
// up to 19. So 100, 119, 81 still passes although green and blue are 38 apart, while 100, 120, 100
// does not.
zor_boolean Zor_bitmap::is_greyscale() const
{
    std::array<int, 256> counts{};
    if (!valid() || color_statistics(counts.data()) == 0)
        return false;
    for (int i = 0; i < 256; ++i) {
        if (counts[i] == 0)
            continue;
        const int rg = r[i] - g[i], rb = r[i] - b[i];
        if (rg < -19 || rg > 19 || rb < -19 || rb > 19)
            return false;
    }
    return true;
}

double Zor_bitmap::get_lightness() const
{
    std::array<int, 256> counts{};
    if (!valid() || color_statistics(counts.data()) == 0)
        return 0;
    return zbm_col::mean_lightness(*this, counts);
}

// Weights each used entry by its pixels: three white pixels and one black one give 0.75. The
// counts must come from this same image, since the divisor is its width times height; the product
// is formed in double so that it cannot overflow an int.
double zbm_col::mean_lightness(const Zor_bitmap& image, const std::array<int, 256>& counts)
{
    double sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > 0)
            sum += counts[i] * lightness(image.r[i], image.g[i], image.b[i]);
    return sum / (static_cast<double>(image.w) * image.h);
}

// Searches all 256 entries, whether a pixel uses them or not, and gives the lowest match. Black
// can therefore be found at an entry that was merely cleared. Without a match the index is -1,
// which add_color relies on.
zor_boolean Zor_bitmap::find_color(int red, int green, int blue, int* index) const
{
    if (index)
        *index = -1;
    for (int i = 0; i < 256; ++i) {
        if (zbm_col::same_color(r[i], g[i], b[i], red, green, blue)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

zor_boolean Zor_bitmap::add_color(int red, int green, int blue, int* index)
{
    // The display's colour table decides the index where it keeps the
    // colours; the entry takes the colour as given, not the table's nearest.
    // Without one the colour table is the image's own map: an equal entry is
    // reused, otherwise the first entry that no pixel uses.
    int at = zbm_display().pixel_of_rgb(red, green, blue);
    if (at < 0 && !find_color(red, green, blue, &at)) {
        // An image that is not valid or not 8 bits deep leaves the counts at 0, so the search
        // below takes entry 0.
        std::array<int, 256> counts{};
        if (valid() && depth == 8)
            color_statistics(counts.data());
        for (int i = 0; i < 256 && at < 0; ++i)
            if (counts[i] == 0)
                at = i;
    }
    // Still negative means that no entry has the colour and pixels use all 256; the map is then
    // left as it was.
    if (at < 0)
        return false;
    r[at] = static_cast<uint8_t>(red);
    g[at] = static_cast<uint8_t>(green);
    b[at] = static_cast<uint8_t>(blue);
    if (index)
        *index = at;
    return true;
}

// Refreshes one map entry from the display for a pixel value that is already fixed, where the
// overload above chooses the index for a colour. False means only that the value is outside
// 0..255.
zor_boolean Zor_bitmap::add_color(int pixel)
{
    // Without a display the entry keeps the colour the map gives it.
    if (pixel < 0 || pixel > 255)
        return false;
    int red = 0, green = 0, blue = 0;
    if (zbm_display().pixel_color(pixel, &red, &green, &blue)) {
        r[pixel] = static_cast<uint8_t>(red);
        g[pixel] = static_cast<uint8_t>(green);
        b[pixel] = static_cast<uint8_t>(blue);
    }
    return true;
}

// At depth 1 the map is simply reset to white at 0 and black elsewhere. At depth 8 pixels are
// moved between used entries of equal colour, so the picture looks the same while fewer indices
// are in use.
void Zor_bitmap::clean_colormap()
{
    if (depth == 1) {
        std::memset(r, 0, 256);
        std::memset(g, 0, 256);
        std::memset(b, 0, 256);
        r[0] = g[0] = b[0] = 255;
        return;
    }
    if (depth != 8) {
        mes_printf("ERROR: Zor_bitmap::clean_colormap() - not yet implemented for depth = %d.\n", depth);
        return;
    }
    std::array<int, 256> counts{};
    // At least two used indices are needed for a merge. The check also guarantees that the search
    // for the last used index below ends.
    if (!valid() || color_statistics(counts.data()) <= 1)
        return;
    int last = 255;
    while (counts[last] == 0)
        --last;
    std::array<int, 256> mapping;
    mapping.fill(-1);
    bool any = false;
    for (int i = 0; i < last; ++i) {
        if (counts[i] == 0)
            continue;
        for (int j = i + 1; j <= last; ++j) {
            if (counts[j] > 0 && zbm_col::same_color(r[i], g[i], b[i], r[j], g[j], b[j])) {
                mapping[j] = i;
                any = true;
            }
        }
    }
    // Without equal entries the function stops here, so unused entries keep their colours; they
    // are cleared only after a merge.
    if (!any)
        return;
    for (uint8_t& p : pic)
        if (mapping[p] >= 0)
            p = static_cast<uint8_t>(mapping[p]);
    // The merge has emptied some indices, so the counts are taken again before the entries without
    // pixels are cleared.
    color_statistics(counts.data());
    for (int i = 0; i < 256; ++i)
        if (counts[i] == 0)
            r[i] = g[i] = b[i] = 0;
}

// Rebuilds the map for the present depth, so a caller that converts the pixels must set the new
// depth first, as change_depth relies on.
void Zor_bitmap::create_default_colormap()
{
    if (depth == 8) {
        // Without a display the used entries keep their colours (the map
        // answers for the display) and the rest is cleared. Nothing is
        // merged: entries that were never set would all look black.
        std::array<int, 256> counts{};
        if (valid())
            color_statistics(counts.data());
        for (int i = 0; i < 256; ++i)
            if (counts[i] == 0)
                r[i] = g[i] = b[i] = 0;
            else
                add_color(i);
    } else if (depth == 1) {
        // Entry 0 is set after init_colormap, so it is white whatever that call leaves there.
        init_colormap();
        r[0] = g[0] = b[0] = 255;
    } else {
        mes_printf("ERROR: Zor_bitmap::create_default_colormap() - not yet implemented for depth = %d\n", depth);
    }
}

void Zor_bitmap::adapt_to_real_colormap()
{
    // Renumbering into display pixels needs a display whose colour table
    // keeps the colours; without one the indices already are the pixels.
    std::array<int, 256> counts{};
    if (!valid() || depth != 8 || color_statistics(counts.data()) == 0)
        return;
    std::array<int, 256> renumbered{};
    bool answered = false;
    for (int i = 0; i < 256; ++i) {
        // Starting from the identity lets an index the display does not answer for stay where it
        // is.
        renumbered[i] = i;
        if (counts[i] == 0)
            continue;
        const int pixel = zbm_display().pixel_of_rgb(r[i], g[i], b[i]);
        if (pixel >= 0) {
            renumbered[i] = pixel;
            answered = true;
        }
    }
    if (!answered)
        return;
    // Each pixel goes through the table once, so exchanges work: with 3 to 7 and 7 to 3, no pixel
    // is renumbered twice.
    for (uint8_t& p : pic)
        p = static_cast<uint8_t>(renumbered[p]);
    // Two old colours on one pixel: the higher old index gives the entry.
    uint8_t nr[256] = {}, ng[256] = {}, nb[256] = {};
    for (int i = 0; i < 256; ++i)
        if (counts[i] > 0) {
            const int to = renumbered[i];
            nr[to] = r[i];
            ng[to] = g[i];
            nb[to] = b[i];
        }
    // The new map is built apart from the old one because a target may be an old index that is
    // still to be read. Entries that are no target end up black.
    std::memcpy(r, nr, 256);
    std::memcpy(g, ng, 256);
    std::memcpy(b, nb, 256);
}

// Each array must hold 256 entries. After the call only the white entry differs from black; with
// standard set, white is entry 0 and black entry 1.
void set_bw_colormap(uint8_t* red, uint8_t* green, uint8_t* blue, zor_boolean standard)
{
    std::memset(red, 0, 256);
    std::memset(green, 0, 256);
    std::memset(blue, 0, 256);
    const int white = standard ? 0 : zbm_col::white_pixel();
    const int black = standard ? 1 : zbm_col::black_pixel();
    red[white] = green[white] = blue[white] = 255;
    red[black] = green[black] = blue[black] = 0;
}

// The band is a tenth of the width and of the height, at least one pixel. For 200 x 50 it is 20
// columns and 5 rows: rows 0 to 4 and 45 to 49 count in full, the others with their first and last
// 20 pixels.
std::array<int64_t, 256> zbm_col::border_counts(const Zor_bitmap& image)
{
    const int w = image.w, h = image.h;
    const int bw = std::max(1, w / 10), bh = std::max(1, h / 10);
    std::array<int64_t, 256> counts{};
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = image.pic.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (y < bh || y >= h - bh) {
            tally(row, static_cast<std::size_t>(w), counts.data());
        } else {
            // For an image wider than 3 pixels the two side pieces never overlap, so no pixel is
            // counted twice.
            tally(row, static_cast<std::size_t>(bw), counts.data());
            tally(row + (w - bw), static_cast<std::size_t>(bw), counts.data());
        }
    }
    return counts;
}

// A table of zeros also gives 0, so a caller that must tell this from a real result looks at the
// count itself.
int zbm_col::most_frequent(const std::array<int64_t, 256>& counts)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < counts.size(); ++i)
        if (counts[i] > counts[best])
            best = i;
    return static_cast<int>(best);
}

int Zor_bitmap::get_background_color() const
{
    if (!valid() || depth != 8) {
        mes_printf("ERROR: Zor_bitmap::get_background_color - bitmap too small: w:%d h:%d\n", w, h);
        return 0;
    }
    // An image this small is nearly all border, so its first pixel decides instead of a count.
    if (w <= 3 || h <= 3)
        return pic[0];
    const std::array<int64_t, 256> counts = zbm_col::border_counts(*this);
    const int best = zbm_col::most_frequent(counts);
    if (counts[static_cast<std::size_t>(best)] == 0) {
        mes_print("ERROR: Zor_bitmap::get_background_color - error in algorithm.\n");
        return 0;
    }
    return best;
}

// Fixes the background value and marks every pixel that has it, also those enclosed by the motif
// and not connected to the border. On a wrong call the present background is returned unchanged.
int Zor_bitmap::init_background_color()
{
    if (!valid() || depth != 8) {
        mes_print("ERROR: wrong call of function Zor_bitmap::init_background_color\n");
        return static_cast<int>(background);
    }
    background = static_cast<unsigned long>(get_background_color());
    is_background.resize(pic.size());
    for (std::size_t i = 0; i < pic.size(); ++i)
        is_background[i] = pic[i] == background;
    return static_cast<int>(background);
}

zor_boolean Zor_bitmap::uneval_background_color()
{
    background = no_background;
    is_background.clear();
    // Clearing alone would keep the memory of the mask allocated; the second call asks for its
    // release.
    is_background.shrink_to_fit();
    return true;
}

zor_boolean Zor_bitmap::set_background_color(unsigned long pixel)
{
    if (!valid() || depth != 8)
        return false;
    if (pixel >= 256) {
        mes_printf("ERROR: Zor_bitmap::set_background_color - specified pixel value '%d' is too high or low.\n",
                   static_cast<int>(pixel));
        return false;
    }
    // The mask must match the pixels one to one, so a missing background or a mask of another size
    // is worked out anew first.
    if (background == no_background || is_background.size() != pic.size())
        init_background_color();
    if (pixel == background)
        return true;
    // The mask decides, not the pixel value. If background 3 is set to 7 and the motif also has
    // pixels of 7, a later change to 9 moves only the marked ones and leaves the motif at 7.
    for (std::size_t i = 0; i < pic.size(); ++i)
        if (is_background[i])
            pic[i] = static_cast<uint8_t>(pixel);
    add_color(static_cast<int>(pixel));
    background = pixel;
    return true;
}

// Entries darker than the image's mean lightness become black, the rest white. With three white
// pixels and one of lightness 0.5 the mean is 0.875, so the grey one turns black. The table also
// covers unused indices, which no pixel looks up.
std::array<uint8_t, 256> zbm_col::black_and_white_values(const Zor_bitmap& image, const std::array<int, 256>& counts,
                                                         int used, bool standard)
{
    const int white_index = standard ? 0 : white_pixel();
    const int black_index = standard ? 1 : black_pixel();
    std::array<bool, 256> dark{};
    if (used == 1) {
        // One colour is never below the mean of itself; it is black or white
        // by its own lightness, so that a black image stays black.
        const auto only = static_cast<std::size_t>(
            std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) - counts.begin());
        dark[only] = lightness(image.r[only], image.g[only], image.b[only]) < 0.5;
    } else {
        const double threshold = mean_lightness(image, counts);
        for (std::size_t i = 0; i < dark.size(); ++i)
            dark[i] = lightness(image.r[i], image.g[i], image.b[i]) < threshold;
    }
    std::array<uint8_t, 256> value{};
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = static_cast<uint8_t>(dark[i] ? black_index : white_index);
    return value;
}

// Reduces the pixels to two indices and sets their entries to white and black. The standard form
// has no room for a third colour, so it drops the request to keep the background.
zor_boolean Zor_bitmap::set_black_and_white(zor_boolean standard, zor_boolean keep_background)
{
    if (!valid() || depth != 8)
        return false;
    if (standard)
        keep_background = false;
    // The background and its colour are read before the pixels and the map are overwritten;
    // afterwards neither could be recovered.
    const int kept = keep_background ? get_background_color() : -1;
    const int white_index = standard ? 0 : zbm_col::white_pixel();
    const int black_index = standard ? 1 : zbm_col::black_pixel();
    const int kept_rgb[3] = {kept >= 0 ? r[kept] : 0, kept >= 0 ? g[kept] : 0, kept >= 0 ? b[kept] : 0};
    std::array<int, 256> counts{};
    const int used = color_statistics(counts.data());
    const std::array<uint8_t, 256> value = zbm_col::black_and_white_values(*this, counts, used, standard);
    for (uint8_t& p : pic)
        p = value[p];
    if (standard)
        init_colormap();
    r[white_index] = g[white_index] = b[white_index] = 255;
    r[black_index] = g[black_index] = b[black_index] = 0;
    if (keep_background) {
        // The background's index may be the one that just became white or
        // black: its colour then moves to an index that still has it.
        int target = kept;
        if ((kept == white_index || kept == black_index) &&
            !add_color(kept_rgb[0], kept_rgb[1], kept_rgb[2], &target))
            target = kept;
        // The mask is renewed explicitly: set_background_color does so only on a missing
        // background or a changed size, and here the pixels have new values at the same size.
        init_background_color();
        set_background_color(static_cast<unsigned long>(target));
    }
    return true;
}

// Moves all pixels of one index to another. If the new index was already in use, the two groups
// cannot be told apart afterwards; the old entry stays in the map.
zor_boolean Zor_bitmap::change_color(int old_index, int pixel)
{
    if (!valid() || depth != 8 || old_index < 0 || old_index > 255 || pixel < 0 || pixel > 255)
        return false;
    if (old_index == pixel)
        return true;
    for (uint8_t& p : pic)
        if (p == old_index)
            p = static_cast<uint8_t>(pixel);
    add_color(pixel);
    return true;
}

zor_boolean Zor_bitmap::convert_24_to_8_bit()
{
    if (!valid() || depth != 24)
        return true;
    // A fixed palette with 3 bits of red, 3 of green and 2 of blue in the index. Each part is
    // stretched to 0..255 with rounding, so index 73, binary 01001001, becomes 73, 73, 85 and
    // index 255 is full white.
    for (int i = 0; i < 256; ++i) {
        r[i] = static_cast<uint8_t>(((i & 0xe0) * 255 + 112) / 224);
        g[i] = static_cast<uint8_t>((((i << 3) & 0xe0) * 255 + 112) / 224);
        b[i] = static_cast<uint8_t>((((i << 6) & 0xc0) * 255 + 96) / 192);
    }
    std::vector<uint8_t> out = zbm_diffuse_rgb(pic.data(), w, h, [this](int* px, int* err) {
        // Passed-on error can push a component out of 0..255, and the masks below would then pick
        // a wrong entry.
        for (int c = 0; c < 3; ++c)
            px[c] = std::clamp(px[c], 0, 255);
        // The top bits choose the entry and the difference is handed back as the error. For 200,
        // 100, 50 the index is 192 + 12 + 0 = 204 with the colour 219, 109, 0, which leaves errors
        // of -19, -9 and 50.
        const int index = (px[0] & 0xe0) | ((px[1] & 0xe0) >> 3) | ((px[2] & 0xc0) >> 6);
        err[0] = px[0] - r[index];
        err[1] = px[1] - g[index];
        err[2] = px[2] - b[index];
        return static_cast<uint8_t>(index);
    });
    // The new data replace the old only now, because the diffusion reads from pic until it is
    // done.
    pic = std::move(out);
    depth = 8;
    return true;
}

// The heading is printed for any image, the list of used entries only for a valid one of depth 8.
void Zor_bitmap::print_color_statistics(const char* title) const
{
    mes_printf("\n%s color_statistics w:%d h:%d data:%lx  nr_of_colors:%d  WHITE:%d  BLACK:%d\n",
               title ? title : "Zor_bitmap", w, h, reinterpret_cast<unsigned long>(pic.data()), get_number_of_colors(),
               zbm_col::white_pixel(), zbm_col::black_pixel());
    std::array<int, 256> counts{};
    if (valid() && depth == 8) {
        color_statistics(counts.data());
        for (int i = 0; i < 256; ++i)
            if (counts[i] > 0)
                mes_printf("[%3d].pixel    frequency:%3d   rgb={%3d,%3d,%3d}  pixel/abgefragt:%d (%d,%d,%d)\n", i,
                           counts[i], r[i], g[i], b[i], i, r[i], g[i], b[i]);
    }
    mes_print("\n");
}
