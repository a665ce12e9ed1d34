// The tracer's pipeline: working matrices, thinning, the flood that collects
// the chains, and the driver that cleans and hands them over.
#include "trace/zbm_trace.h"

#include "colour/zbm_colour_services.h"

#include "runtime/mes_print.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace {

std::size_t at(int x, int y, int w)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
}

bool inside(int x, int y, int w, int h) { return x >= 0 && y >= 0 && x < w && y < h; }

// Right, lower right, below, lower left, left, upper left, above, upper right:
// the flood's order; straight neighbour_steps are the even ones.
constexpr std::array<std::array<int, 2>, 8> neighbour_steps = {
    {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};

}  // namespace

std::vector<uint8_t> zbm_get_matrix(const Zor_bitmap& bitmap)
{
    if (!bitmap.valid() || bitmap.depth != 8) {
        mes_print("ERROR: s_vectorize/get_matrix() - bitmap is empty.\n");
        return {};
    }
    return bitmap.pic;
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
    // Level 2 counts what the pass has left so far; the others count from
    // one snapshot, so that a solid area keeps its border.
    if (level == 2) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (matrix[at(x, y, w)] == black &&
                    zbm_count_neighbours(x, y, w, h, matrix, black, straight, diagonal) > level)
                    matrix[at(x, y, w)] = white;
        return;
    }
    // The pixels to whiten are all found before any is whitened, which is
    // counting from a snapshot without copying the matrix.
    std::vector<std::size_t> whiten;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (matrix[at(x, y, w)] == black &&
                zbm_count_neighbours(x, y, w, h, matrix, black, straight, diagonal) > level)
                whiten.push_back(at(x, y, w));
    for (const std::size_t i : whiten)
        matrix[i] = white;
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

void zbm_collect_pixels(int x, int y, Zor_bitmap& bitmap, std::vector<uint8_t>& visited, bitm_edge& edge)
{
    // An explicit stack in place of recursion: each frame is a stored pixel
    // and the next of its eight directions, so pixels are reached in the
    // order the recursive flood would reach them and deep strokes cannot
    // exhaust the call stack.
    struct Frame {
        int x, y, direction;
    };
    const int w = bitmap.w, h = bitmap.h;
    // Answers whether the pixel was stored (and so needs its own frame).
    auto visit = [&](int px, int py) {
        if (!inside(px, py, w, h) || visited[at(px, py, w)])
            return false;
        visited[at(px, py, w)] = 1;
        if (bitmap.mat2[at(px, py, w)] != bitmap.black)
            return false;
        edge.store_with_care(px, py);
        return true;
    };
    if (!visit(x, y))
        return;
    std::vector<Frame> stack{{x, y, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.direction == static_cast<int>(neighbour_steps.size())) {
            stack.pop_back();
            continue;
        }
        const auto& step = neighbour_steps[static_cast<std::size_t>(top.direction++)];
        const int nx = top.x + step[0], ny = top.y + step[1];
        if (visit(nx, ny))
            stack.push_back({nx, ny, 0});
    }
}

std::unique_ptr<bitm_edge> zbm_trace_edge(int x, int y, Zor_bitmap& bitmap, std::vector<uint8_t>& visited)
{
    const std::size_t i = at(x, y, bitmap.w);
    if (visited[i])
        return nullptr;
    if (bitmap.mat2[i] != bitmap.black) {
        visited[i] = 1;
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
    // A new grid comes as zero pages that only the vertices' cells touch; a
    // grid built again is cleared in place, so its pages are not faulted in
    // a second time.
    const std::size_t cells = static_cast<std::size_t>(bitmap.w) * static_cast<std::size_t>(bitmap.h);
    if (bitmap.map.size() == cells) {
        std::fill(bitmap.map.begin(), bitmap.map.end(), nullptr);
    } else {
        zbm_free_map(bitmap);
        bitmap.map.resize(cells);
    }
    for (const auto& e : edges) {
        if (!e || e->merged)
            continue;
        edge_map* record = e->real_edge() ? e->real_edge()->map : e->map;
        for (const bitm_vertex* v = e->first; v; v = v->next)
            if (inside(v->x, v->y, bitmap.w, bitmap.h))
                bitmap.map[at(v->x, v->y, bitmap.w)] = record;
    }
    return true;
}

bool zbm_renew_map(Zor_bitmap& bitmap, const bitm_edge_array& edges) { return zbm_get_map(bitmap, edges); }

void zbm_free_map(Zor_bitmap& bitmap)
{
    bitmap.map.clear();
    bitmap.map.shrink_to_fit();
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
    for (const auto& e : edges)
        if (e && !e->merged)
            e->connect(*this, distance);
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
    if (count)
        *count = 0;
    if (edges)
        edges->clear();
    if (!write_back)
        keep_background = false;

    // The neighbour_steps work on one colour index a pixel. Other depths are traced
    // from an 8-bit copy; the image itself only changes on write-back.
    Zor_bitmap converted;
    if (valid() && depth != 8) {
        converted.set(*this, false);
        if (!converted.change_depth(8))
            converted.reset();
    }
    Zor_bitmap& source = (valid() && depth != 8) ? converted : *this;

    int kept_background = -1;
    std::array<uint8_t, 3> kept_colour{};
    if (keep_background && source.valid()) {
        kept_background = source.get_background_color();
        kept_colour = {source.r[kept_background], source.g[kept_background], source.b[kept_background]};
    }

    std::vector<uint8_t> matrix = zbm_get_matrix(source);
    if (matrix.empty()) {
        mes_print("ERROR: Zor_bitmap::vectorize() - get_matrix failed.\n");
        return false;
    }

    white = static_cast<uint8_t>(zbm_col::white_pixel() & 0xff);
    black = static_cast<uint8_t>(zbm_col::black_pixel() & 0xff);

    const bool two_colours = source.get_number_of_colors() == 2 && !keep_background;
    if (two_colours) {
        // Without write-back the caller's image stays as it was.
        Zor_bitmap bw;
        Zor_bitmap& target = write_back ? source : bw;
        if (!write_back)
            bw.set(source, false);
        target.set_black_and_white(false, true);
        // Keeping the background may leave its own index: everything that
        // is not a stroke is background here.
        mat2 = target.pic;
        for (uint8_t& p : mat2)
            if (p != black)
                p = white;
    } else {
        mat2.assign(matrix.size(), white);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t p = matrix[at(x, y, w)];
                if (p == white)
                    continue;
                bool interior = true;
                for (std::size_t k = 0; k < neighbour_steps.size() && interior; k += 2) {
                    const int nx = x + neighbour_steps[k][0], ny = y + neighbour_steps[k][1];
                    if (inside(nx, ny, w, h) && matrix[at(nx, ny, w)] != p)
                        interior = false;
                }
                mat2[at(x, y, w)] = interior ? white : black;
            }
    }

    zbm_thin(mat2, w, h, white, black);

    int64_t strokes = 0;
    for (uint8_t p : mat2)
        strokes += p == black;

    if (strokes > 0 && edges) {
        bitm_edge_array traced;
        std::vector<uint8_t> visited(mat2.size(), 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (auto edge = zbm_trace_edge(x, y, *this, visited))
                    bitm_edge::split_and_store(std::move(edge), traced, *this, 18);
        zbm_remove_merged_edges(traced);
        zbm_get_map(*this, traced);
        connect_edge_array(traced, 3);
        zbm_renew_map(*this, traced);
        remove_duplicates_in_edges(traced, 3);
        straighten_edge_array(traced);
        straighten_edge_array(traced);
        if (count) {
            zbm_remove_merged_edges(traced);
            *count = static_cast<int>(traced.size());
            *edges = std::move(traced);
        }
        zbm_free_map(*this);
    }

    if (write_back) {
        if (&source != this) {
            depth = 8;
            background = no_background;
            is_background.clear();
        }
        init_colormap();
        r[white] = g[white] = b[white] = 255;
        r[black] = g[black] = b[black] = 0;
        pic = mat2;
    }

    mat2.clear();
    mat2.shrink_to_fit();
    if (keep_background && kept_background >= 0) {
        init_background_color();
        set_background_color(static_cast<unsigned long>(kept_background));
        // The colour map was cleared above; without a display nothing else
        // knows the background's colour.
        if (kept_background != white && kept_background != black) {
            r[kept_background] = kept_colour[0];
            g[kept_background] = kept_colour[1];
            b[kept_background] = kept_colour[2];
        }
    }
    return true;
}
