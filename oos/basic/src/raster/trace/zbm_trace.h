#pragma once

// The working steps of the tracer. A matrix is h rows of w bytes; the
// visited set has one bit a pixel (x + y * w).

#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

using zbm_visited = std::vector<bool>;

// The image's pixels (depth 8) as a matrix, read in place (nothing of the
// tracer writes them); null, with the message, for an empty image.
const std::vector<uint8_t>* zbm_get_matrix(const Zor_bitmap& bitmap);

// For every pixel of `colour` the number of its neighbours of that colour
// (straight and/or diagonal ones); 0 for other pixels.
std::vector<uint8_t> zbm_get_neighbour_counts(const std::vector<uint8_t>& matrix, int w, int h, uint8_t colour,
                                              bool straight, bool diagonal);
int zbm_count_neighbours(int x, int y, int w, int h, const std::vector<uint8_t>& matrix, uint8_t colour,
                         bool straight, bool diagonal);
// Whitens every black pixel with more than `level` black neighbours.
void zbm_thin_step(std::vector<uint8_t>& matrix, int w, int h, uint8_t white, uint8_t black, int level,
                   bool straight, bool diagonal);
void zbm_thin(std::vector<uint8_t>& matrix, int w, int h, uint8_t white, uint8_t black);

// The chain of the black stroke of mat2 through (x, y), cleaned and sorted;
// null when the pixel is visited or not black.
std::unique_ptr<bitm_edge> zbm_trace_edge(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited);
// Depth-first flood over the 8-neighbourhood from (x, y) into `edge`.
void zbm_collect_pixels(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited, bitm_edge& edge);

// The flood itself: store (px, py) is called for every black pixel of mat2
// reached, in the order of the recursive flood (right, lower right, below,
// lower left, left, upper left, above, upper right), with an explicit stack
// so that deep strokes cannot exhaust the call stack.
template <class Store>
void zbm_flood(int x, int y, const Zor_bitmap& bitmap, zbm_visited& visited, Store&& store)
{
    static constexpr int steps[8][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    // Each frame is a stored pixel and the next of its directions.
    struct Frame {
        int x, y, direction;
    };
    const int w = bitmap.w, h = bitmap.h;
    const uint8_t* const m = bitmap.mat2.data();
    const uint8_t black = bitmap.black;
    // Answers whether the pixel was stored (and so needs its own frame).
    // The cell's offsets of the steps, for pixels off the border.
    std::ptrdiff_t offset[8];
    for (int k = 0; k < 8; ++k)
        offset[k] = static_cast<std::ptrdiff_t>(steps[k][1]) * w + steps[k][0];
    // Only black pixels are marked: nothing asks whether a white one was
    // visited, and most cells around a stroke are white.
    auto take = [&](std::size_t i, int px, int py) {
        if (m[i] != black || visited[i])
            return false;
        visited[i] = true;
        store(px, py);
        return true;
    };
    auto visit = [&](int px, int py) {
        if (px < 0 || py < 0 || px >= w || py >= h)
            return false;
        return take(static_cast<std::size_t>(py) * static_cast<std::size_t>(w) + static_cast<std::size_t>(px), px, py);
    };
    if (!visit(x, y))
        return;
    std::vector<Frame> stack{{x, y, 0}};
    while (!stack.empty()) {
        // The top frame's directions are tried in turn until one stores a
        // pixel, which is then searched from first.
        Frame& top = stack.back();
        const int tx = top.x, ty = top.y;
        int direction = top.direction;
        bool stored = false;
        if (tx > 0 && ty > 0 && tx < w - 1 && ty < h - 1) {
            const std::size_t here = static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + static_cast<std::size_t>(tx);
            while (direction < 8 && !stored) {
                const int d = direction++;
                stored = take(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(here) + offset[d]), tx + steps[d][0],
                              ty + steps[d][1]);
            }
        }
        while (direction < 8 && !stored) {
            const int* step = steps[direction++];
            stored = visit(tx + step[0], ty + step[1]);
        }
        if (!stored) {
            stack.pop_back();
            continue;
        }
        top.direction = direction;
        const int* step = steps[direction - 1];
        stack.push_back({tx + step[0], ty + step[1], 0});
    }
}

// One pixel of a traced stroke.
struct zbm_pixel {
    int x, y;
};

// What zbm_follow_stroke found.
enum class zbm_stroke {
    other,  // a branch somewhere, or the start is inside a path
    path,   // from the start to the other end
    loop    // every pixel with two neighbours, back to the start
};

// The pixels of the stroke of mat2 through its first pixel in scan order,
// (x, y), in the order the stroke runs from there when every pixel has at
// most two black neighbours and the start is an end or the stroke a loop:
// they are then marked visited. Otherwise nothing is marked and `path` is
// empty.
zbm_stroke zbm_follow_stroke(int x, int y, const Zor_bitmap& bitmap, zbm_visited& visited,
                             std::vector<zbm_pixel>& path);

// The chain that the indexed steps make of the flood's pixels (a stroke
// of more than three, in the flood's order), found from the matrix; false
// for fewer pixels, or pixels that are not a flood of mat2's black.
bool zbm_chain_of_steps(const std::vector<zbm_pixel>& pixels, const Zor_bitmap& bitmap, std::vector<zbm_pixel>& chain);
void zbm_release_step_chain_buffers();

// Deletes the merged edges; the others keep their order.
void zbm_remove_merged_edges(bitm_edge_array& edges);

// The grid of the owning edges over the bitmap (bitmap.map).
bool zbm_get_map(Zor_bitmap& bitmap, const bitm_edge_array& edges);
bool zbm_renew_map(Zor_bitmap& bitmap, const bitm_edge_array& edges);
// As zbm_renew_map on the grid zbm_get_map built before the edges were
// joined, nothing else having changed it: only the cells of the chains
// joined into others are given again.
bool zbm_renew_joined_map(Zor_bitmap& bitmap, const bitm_edge_array& edges);
void zbm_free_map(Zor_bitmap& bitmap);

// connect (distance) on every unmerged edge in array order, the squares
// around the ends searched only where a chain ended when it began.
void zbm_connect_edges(Zor_bitmap& bitmap, bitm_edge_array& edges, int distance);

// Merging over edges owned elsewhere.
bool zbm_merge_edges(const std::vector<bitm_edge*>& edges, Zor_bitmap& bitmap, int64_t tolerance);

// The same steps with the chain's positions indexed: the chains of
// zbm_trace_edge and bitm_edge::remove_duplicates, found without scanning
// the whole chain for every vertex.
std::unique_ptr<bitm_edge> zbm_trace_edge_indexed(int x, int y, Zor_bitmap& bitmap, zbm_visited& visited);
void zbm_remove_duplicates_indexed(bitm_edge& edge, Zor_bitmap& bitmap, int tolerance);
// The indexed steps keep their arrays from one chain to the next; this
// gives them back (at the end of a trace).
void zbm_release_chain_buffers();

// The pipeline behind Zor_bitmap::vectorize; `indexed` chooses the indexed
// chain steps over the plain ones (the results are the same).
bool zbm_vectorize(Zor_bitmap& bitmap, bool write_back, int* count, bitm_edge_array* edges, bool keep_background,
                   bool indexed);
