// The tracer's pipeline: working matrices, thinning, the flood that collects
// the chains, and the driver that cleans and hands them over.
#include "trace/zbm_trace.h"

#include "colour/zbm_colour_services.h"
#include "core/zbm_pages.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif


namespace {

std::size_t at(int x, int y, int w)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

bool inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }

// Makes v n bytes long, its pages mapped in one call.
void resize_matrix(std::vector<uint8_t>& v, std::size_t n)
{
    if (v.capacity() < n)
        std::vector<uint8_t>().swap(v); // nothing of it is kept
    zbm_reserve_pages(v, n);
    v.resize(n);
}

// Right, lower right, below, lower left, left, upper left, above, upper right:
// the flood's order; straight neighbour_steps are the even ones.
constexpr std::array<std::array<int, 2>, 8> neighbour_steps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

// out[i] = in[i] == value ? if_equal : otherwise (in and out may be the
// same), eight pixels a word: the compiler does not turn the comparison a
// pixel into wide steps by itself. A byte of w ^ value is 0 exactly where
// the pixel equals value; adding 0x7f to its low seven bits and or-ing its
// top bit sets the top bit of every other byte, without carries between
// bytes.
void select_pixels(const uint8_t* in, uint8_t* out, std::size_t n, uint8_t value, uint8_t if_equal,
                   uint8_t otherwise)
{
    constexpr uint64_t bytes = 0x0101010101010101ull, low7 = 0x7f7f7f7f7f7f7f7full, top = 0x8080808080808080ull;
    const uint64_t v = bytes * value, a = bytes * if_equal, b = bytes * otherwise;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen pixels a step where the processor compares bytes side by side.
    const __m128i vv = _mm_set1_epi8(static_cast<char>(value)), va = _mm_set1_epi8(static_cast<char>(if_equal)),
                  vb = _mm_set1_epi8(static_cast<char>(otherwise));
    for (; i + 16 <= n; i += 16) {
        const __m128i equal = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), vv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_or_si128(_mm_and_si128(equal, va), _mm_andnot_si128(equal, vb)));
    }
#endif
    for (; i + 8 <= n; i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, in + i, sizeof w);
        const uint64_t x = w ^ v;
        const uint64_t differs = ((((x & low7) + low7) | x) & top) >> 7;
        const uint64_t m = differs * 0xff;
        const uint64_t r = (a & ~m) | (b & m);
        std::memcpy(out + i, &r, sizeof r);
    }
    for (; i < n; ++i)
        out[i] = in[i] == value ? if_equal : otherwise;
}

// The working matrix of a two-colour image: set_black_and_white (false,
// true) on the source (on a copy without write-back), after which every
// pixel that is not black counts as white. Each pixel's result depends on
// its value alone, so one pass through a table of 256 gives the matrix.
// With `keep_state` the image is the one written back, and keeps the
// background and its flags that set_black_and_white leaves on it: they are
// answered here and taken in by keep_two_colour_state.
struct Two_colour_state {
    bool keep = false;
    int background = 0;
    uint8_t first = 0, other = 0; // the image's two pixel values
    std::array<uint8_t, 256> is_background{};
};

Two_colour_state two_colour_strokes(Zor_bitmap& self, const Zor_bitmap& source, const std::array<int, 256>& counts,
                                    bool keep_state)
{
    const std::array<uint8_t, 256> value = zbm_col::black_and_white_values(source, counts, 2, false);
    // The background before the change (kept) and after it.
    int kept = 0, after = 0;
    if (source.w <= 3 || source.h <= 3) {
        kept = source.pic[0];
        after = value[source.pic[0]];
    } else {
        const std::array<int64_t, 256> border = zbm_col::border_counts(source);
        std::array<int64_t, 256> mapped{};
        for (std::size_t i = 0; i < border.size(); ++i)
            mapped[value[i]] += border[i];
        kept = zbm_col::most_frequent(border);
        after = zbm_col::most_frequent(mapped);
    }
    // The strokes are the dark colour, whatever its index: the background
    // keeps its index only in the written-back image, and so never becomes
    // a stroke when it happens to sit at the black index.
    std::array<uint8_t, 256> stroke{};
    std::array<uint8_t, 256> is_after{};
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        is_after[i] = value[i] == after;
        stroke[i] = value[i] == self.black ? self.black : self.white;
    }
    // The image has exactly two pixel values, one of them `first`: a
    // comparison a pixel in place of a table look-up, which the compiler
    // does many pixels at a time.
    const std::vector<uint8_t>& pic = source.pic;
    const auto first = static_cast<uint8_t>(std::find_if(counts.begin(), counts.end(), [](int c) { return c > 0; }) -
                                            counts.begin());
    const uint8_t first_stroke = stroke[first];
    const auto other = static_cast<uint8_t>(
        std::find_if(counts.begin() + first + 1, counts.end(), [](int c) { return c > 0; }) - counts.begin());
    const uint8_t other_stroke = stroke[other];
    resize_matrix(self.mat2, pic.size());
    uint8_t* out = self.mat2.data();
    const uint8_t* in = pic.data();
    select_pixels(in, out, pic.size(), first, first_stroke, other_stroke);
    Two_colour_state state;
    state.keep = keep_state;
    state.background = kept;
    state.first = first;
    state.other = other;
    state.is_background = is_after;
    return state;
}

// The flags of the written-back image, from its pixels before the change,
// which are not read again: they are turned into the flags in place.
void keep_two_colour_state(Zor_bitmap& self, const Two_colour_state& state)
{
    if (!state.keep)
        return;
    // The two pixel values, as for the strokes: a comparison a pixel.
    const uint8_t first = state.first;
    const uint8_t first_flag = state.is_background[first], other_flag = state.is_background[state.other];
    select_pixels(self.pic.data(), self.pic.data(), self.pic.size(), first, first_flag, other_flag);
    self.is_background = std::move(self.pic);
    self.background = static_cast<unsigned long>(state.background);
}

// Calls visit (x, y) for the black pixels in scan order, rows from the top,
// passing over the others a row at a time (strokes are a few per cent of a
// drawing). Each row is searched from the matrix as it is after the last
// visit, so a visit may change the pixels it has passed.
template <class Visit>
void for_each_black(const std::vector<uint8_t>& matrix, int w, int h, uint8_t black, Visit&& visit)
{
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = matrix.data() + at(0, y, w);
        for (int x = 0; x < w; ++x) {
            // Stroke pixels come in runs along a row: the pixel after one is
            // tested before the library is called to search on.
            if (row[x] != black) {
                const void* found = std::memchr(row + x, black, static_cast<std::size_t>(w - x));
                if (!found)
                    break;
                x = static_cast<int>(static_cast<const uint8_t*>(found) - row);
            }
            visit(x, y);
        }
    }
}

}  // namespace

const std::vector<uint8_t>* zbm_get_matrix(const Zor_bitmap& bitmap)
{
    if (!bitmap.valid() || bitmap.depth != 8) {
        mes_print("ERROR: s_vectorize/get_matrix() - bitmap is empty.\n");
        return nullptr;
    }
    return &bitmap.pic;
}

int zbm_count_neighbours(int x, int y, int w, int h, const std::vector<uint8_t>& matrix, uint8_t colour,
                         bool straight, bool diagonal)
{
    int count = 0;
    for (std::size_t k = 0; k < neighbour_steps.size(); ++k) {
        if (k % 2 == 0 ? !straight : !diagonal)
            continue;
        const int nx = x + neighbour_steps[k][0], ny = y + neighbour_steps[k][1];
        if (inside(nx, ny, w, h) && matrix[at(nx, ny, w)] == colour)
            ++count;
    }
    return count;
}

std::vector<uint8_t> zbm_get_neighbour_counts(const std::vector<uint8_t>& matrix, int w, int h, uint8_t colour,
                                              bool straight, bool diagonal)
{
    std::vector<uint8_t> counts(matrix.size(), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (matrix[at(x, y, w)] == colour)
                counts[at(x, y, w)] =
                    static_cast<uint8_t>(zbm_count_neighbours(x, y, w, h, matrix, colour, straight, diagonal));
    return counts;
}

void zbm_thin_step(std::vector<uint8_t>& matrix, int w, int h, uint8_t white, uint8_t black, int level,
                   bool straight, bool diagonal)
{
    // Away from the image's border every neighbour exists: the count is a
    // sum of comparisons (the thinning's inner loop).
    const auto row = static_cast<std::ptrdiff_t>(w);
    auto count = [&](int x, int y) {
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
            return zbm_count_neighbours(x, y, w, h, matrix, black, straight, diagonal);
        const uint8_t* p = matrix.data() + at(x, y, w);
        int n = 0;
        if (straight)
            n += (p[1] == black) + (p[row] == black) + (p[-1] == black) + (p[-row] == black);
        if (diagonal)
            n += (p[row + 1] == black) + (p[row - 1] == black) + (p[-row - 1] == black) + (p[-row + 1] == black);
        return n;
    };
    // Level 2 counts what the pass has left so far; the others count from
    // one snapshot, so that a solid area keeps its border.
    if (level == 2) {
        for_each_black(matrix, w, h, black, [&](int x, int y) {
            if (count(x, y) > level)
                matrix[at(x, y, w)] = white;
        });
        return;
    }
    // The others count from a snapshot: a row is whitened once the row
    // below it has been counted, and the row above is read as it was (a
    // copy, kept only when something of it was whitened), so no list of
    // the whole matrix's pixels is gathered.
    std::vector<uint8_t> saved(static_cast<std::size_t>(w));
    std::vector<int> whiten;
    const uint8_t* above = nullptr; // row y - 1 before this pass
    for (int y = 0; y < h; ++y) {
        uint8_t* line = matrix.data() + at(0, y, w);
        const uint8_t* below = y + 1 < h ? line + row : nullptr;
        auto is_black = [&](int nx, int dy) {
            if (nx < 0 || nx >= w)
                return false;
            const uint8_t* r = dy < 0 ? above : dy > 0 ? below : line;
            return r && r[nx] == black;
        };
        const bool edge_row = y == 0 || y == h - 1;
        whiten.clear();
        for (int x = 0; x < w; ++x) {
            if (line[x] != black) { // as in for_each_black
                const void* found = std::memchr(line + x, black, static_cast<std::size_t>(w - x));
                if (!found)
                    break;
                x = static_cast<int>(static_cast<const uint8_t*>(found) - line);
            }
            int n = 0;
            if (edge_row || x == 0 || x == w - 1) {
                for (std::size_t k = 0; k < neighbour_steps.size(); ++k)
                    if (k % 2 == 0 ? straight : diagonal)
                        n += is_black(x + neighbour_steps[k][0], neighbour_steps[k][1]);
            } else {
                const uint8_t* p = line + x;
                const uint8_t* u = above + x;
                const uint8_t* d = below + x;
                if (straight)
                    n += (p[1] == black) + (d[0] == black) + (p[-1] == black) + (u[0] == black);
                if (diagonal)
                    n += (d[1] == black) + (d[-1] == black) + (u[-1] == black) + (u[1] == black);
            }
            if (n > level)
                whiten.push_back(x);
        }
        if (whiten.empty()) {
            above = line;
            continue;
        }
        std::memcpy(saved.data(), line, saved.size());
        above = saved.data();
        for (const int x : whiten)
            line[x] = white;
    }
}

void zbm_thin(std::vector<uint8_t>& matrix, int w, int h, uint8_t white, uint8_t black)
{
    // The passes run from level 7 down, but a pixel has only four neighbours
    // of each kind: the levels from 4 up never whiten anything and are left
    // out.
    for (int level = 3; level >= 2; --level)
        zbm_thin_step(matrix, w, h, white, black, level, true, false);
    zbm_thin_step(matrix, w, h, white, black, 3, false, true);
}

void zbm_collect_pixels(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited, bitm_edge& edge)
{
    zbm_flood(x, y, bitmap, visited, [&edge](int px, int py) { edge.store_with_care(px, py); });
}

std::unique_ptr<bitm_edge> zbm_trace_edge(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited)
{
    const std::size_t i = at(x, y, bitmap.w);
    if (visited[i])
        return nullptr;
    if (bitmap.mat2[i] != bitmap.black) {
        visited[i] = true;
        return nullptr;
    }
    auto edge = std::make_unique<bitm_edge>();
    zbm_collect_pixels(x, y, bitmap, visited, *edge);
    edge->remove_duplicates(bitmap, 3);
    edge->sort(bitmap, false);
    return edge;
}

void zbm_remove_merged_edges(bitm_edge_array& edges)
{
    std::erase_if(edges, [](const std::unique_ptr<bitm_edge>& e) { return !e || e->merged; });
}

bool zbm_get_map(Zor_bitmap& bitmap, const bitm_edge_array& edges)
{
    for (const auto& e : edges)
        if (e && !e->merged && e->map)
            e->map->edge = e.get();
    if (!bitmap.valid()) {
        mes_print("ERROR: s_vectorize/get_map() - bitmap is empty.\n");
        return false;
    }
    std::size_t vertices = 0;
    for (const auto& e : edges)
        if (e && !e->merged)
            vertices += static_cast<std::size_t>(e->stored);
    bitmap.map.reset(static_cast<std::size_t>(bitmap.w) * static_cast<std::size_t>(bitmap.h), vertices);
    for (const auto& e : edges) {
        if (!e || e->merged)
            continue;
        edge_map* record = e->real_edge() ? e->real_edge()->map : e->map;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            if (inside(v->x, v->y, bitmap.w, bitmap.h))
                bitmap.map.set(at(v->x, v->y, bitmap.w), record);
    }
    return true;
}

bool zbm_renew_map(Zor_bitmap& bitmap, const bitm_edge_array& edges) { return zbm_get_map(bitmap, edges); }

bool zbm_renew_joined_map(Zor_bitmap& bitmap, const bitm_edge_array& edges)
{
    const std::size_t cells = static_cast<std::size_t>(bitmap.w) * static_cast<std::size_t>(bitmap.h);
    if (!bitmap.valid() || bitmap.map.size() != cells)
        return zbm_get_map(bitmap, edges);
    for (const auto& e : edges)
        if (e && !e->merged && e->map)
            e->map->edge = e.get();
    // Joining only moves the pixels of the chains it ends into others: a
    // cell none of those held keeps the same holders and so its record;
    // the others are emptied and given again in the order the grid was
    // built, the last live chain holding a pixel winning.
    std::vector<uint64_t> moved((cells + 63) / 64, 0);
    bool any = false;
    for (const auto& e : edges) {
        if (!e || !e->merged)
            continue;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            if (inside(v->x, v->y, bitmap.w, bitmap.h)) {
                const std::size_t cell = at(v->x, v->y, bitmap.w);
                moved[cell / 64] |= uint64_t{1} << (cell % 64);
                bitmap.map.set(cell, nullptr);
                any = true;
            }
    }
    if (!any)
        return true;
    for (const auto& e : edges) {
        if (!e || e->merged)
            continue;
        edge_map* record = e->real_edge() ? e->real_edge()->map : e->map;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            if (inside(v->x, v->y, bitmap.w, bitmap.h)) {
                const std::size_t cell = at(v->x, v->y, bitmap.w);
                if ((moved[cell / 64] >> (cell % 64)) & 1)
                    bitmap.map.set(cell, record);
            }
    }
    return true;
}

void zbm_free_map(Zor_bitmap& bitmap)
{
    bitmap.map.release();
}

// ---------------------------------------------------------------- arrays of edges

zor_boolean Zor_bitmap::remove_duplicates_in_edges(bitm_edge_array& edges, int tolerance)
{
    for (const auto& e : edges)
        if (e && !e->merged && !e->sorted)
            e->remove_duplicates(*this, tolerance);
    return true;
}

void Zor_bitmap::connect_edge_array(bitm_edge_array& edges, int distance)
{
    zbm_connect_edges(*this, edges, distance);
}

zor_boolean Zor_bitmap::straighten_edge_array(bitm_edge_array& edges)
{
    for (const auto& e : edges)
        if (e && !e->merged)
            e->straighten(*this);
    return true;
}

zor_boolean Zor_bitmap::sort_edge_array(bitm_edge_array& edges, zor_boolean flag)
{
    for (const auto& e : edges)
        if (e && !e->merged && !e->sorted)
            e->sort(*this, flag);
    return true;
}

void Zor_bitmap::split_edge_array(bitm_edge_array& edges, int tolerance)
{
    bitm_edge_array result;
    for (auto& e : edges)
        if (e && !e->merged)
            bitm_edge::split_and_store(std::move(e), result, *this, tolerance);
    edges = std::move(result);
}

zor_boolean Zor_bitmap::merge_edge_array(bitm_edge_array& edges, int tolerance)
{
    std::vector<bitm_edge*> pointers;
    pointers.reserve(edges.size());
    for (const auto& e : edges)
        if (e)
            pointers.push_back(e.get());
    return zbm_merge_edges(pointers, *this, tolerance);
}

// ---------------------------------------------------------------- the pipeline

zor_boolean Zor_bitmap::vectorize(zor_boolean write_back, int /*spare*/, int* count, bitm_edge_array* edges,
                                  zor_boolean keep_background)
{
    return zbm_vectorize(*this, write_back, count, edges, keep_background, true);
}

bool zbm_vectorize(Zor_bitmap& self, bool write_back, int* count, bitm_edge_array* edges, bool keep_background,
                   bool indexed)
{
    if (count)
        *count = 0;
    if (edges)
        edges->clear();
    if (!write_back)
        keep_background = false;

    // The steps work on one colour index a pixel. Other depths are traced
    // from an 8-bit copy; the image itself only changes on write-back.
    Zor_bitmap converted;
    const bool convert = self.valid() && self.depth != 8;
    if (convert) {
        converted.set(self, false);
        if (!converted.change_depth(8))
            converted.reset();
    }
    Zor_bitmap& source = convert ? converted : self;

    int kept_background = -1;
    std::array<uint8_t, 3> kept_colour{};
    if (keep_background && source.valid()) {
        kept_background = source.get_background_color();
        kept_colour = {source.r[kept_background], source.g[kept_background], source.b[kept_background]};
    }

    const std::vector<uint8_t>* matrix = zbm_get_matrix(source);
    if (!matrix) {
        mes_print("ERROR: Zor_bitmap::vectorize() - get_matrix failed.\n");
        return false;
    }

    const uint8_t white = self.white = static_cast<uint8_t>(zbm_col::white_pixel() & 0xff);
    const uint8_t black = self.black = static_cast<uint8_t>(zbm_col::black_pixel() & 0xff);
    const int w = self.w, h = self.h;
    std::vector<uint8_t>& mat2 = self.mat2;

    std::array<int, 256> counts{};
    const bool two_colours = source.color_statistics(counts.data()) == 2 && !keep_background;
    Two_colour_state two_colour_state;
    if (two_colours) {
        two_colour_state = two_colour_strokes(self, source, counts, write_back && !convert);
    } else {
        // Nothing writes the source's pixels before this pass: they are
        // read in place.
        const std::vector<uint8_t>& pixels = *matrix;
        mat2.assign(pixels.size(), white);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t p = pixels[at(x, y, w)];
                if (p == white)
                    continue;
                bool interior = true;
                for (std::size_t k = 0; k < neighbour_steps.size() && interior; k += 2) {
                    const int nx = x + neighbour_steps[k][0], ny = y + neighbour_steps[k][1];
                    if (inside(nx, ny, w, h) && pixels[at(nx, ny, w)] != p)
                        interior = false;
                }
                mat2[at(x, y, w)] = interior ? white : black;
            }
    }

    zbm_thin(mat2, w, h, white, black);

    const bool strokes = std::find(mat2.begin(), mat2.end(), black) != mat2.end();
    if (strokes && edges) {
        bitm_edge_array traced;
        zbm_visited visited(mat2.size(), false);
        // Only black pixels start a chain: the others are passed over
        // without a call (marking them visited would change nothing).
        for_each_black(mat2, w, h, black, [&](int x, int y) {
            if (visited[at(x, y, w)])
                return;
            if (auto edge = indexed ? zbm_trace_edge_indexed(x, y, self, visited) : zbm_trace_edge(x, y, self, visited))
                bitm_edge::split_and_store(std::move(edge), traced, self, 18);
        });
        zbm_remove_merged_edges(traced);
        zbm_get_map(self, traced);
        self.connect_edge_array(traced, 3);
        zbm_renew_joined_map(self, traced);
        if (indexed) {
            for (const auto& e : traced)
                if (e && !e->merged && !e->sorted)
                    zbm_remove_duplicates_indexed(*e, self, 3);
        } else {
            self.remove_duplicates_in_edges(traced, 3);
        }
        self.straighten_edge_array(traced);
        self.straighten_edge_array(traced);
        if (count) {
            zbm_remove_merged_edges(traced);
            *count = static_cast<int>(traced.size());
            *edges = std::move(traced);
        }
        zbm_free_map(self);
        zbm_release_chain_buffers();
    }

    if (write_back) {
        if (convert) {
            self.depth = 8;
            self.background = Zor_bitmap::no_background;
            self.is_background.clear();
        }
        self.init_colormap();
        self.r[white] = self.g[white] = self.b[white] = 255;
        self.r[black] = self.g[black] = self.b[black] = 0;
        keep_two_colour_state(self, two_colour_state);
        self.pic = std::move(mat2);
    }

    mat2.clear();
    mat2.shrink_to_fit();
    if (keep_background && kept_background >= 0) {
        self.init_background_color();
        self.set_background_color(static_cast<unsigned long>(kept_background));
        // The colour map was cleared above; without a display nothing else
        // knows the background's colour.
        if (kept_background != white && kept_background != black) {
            self.r[kept_background] = kept_colour[0];
            self.g[kept_background] = kept_colour[1];
            self.b[kept_background] = kept_colour[2];
        }
    }
    return true;
}
