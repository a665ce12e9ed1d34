#pragma once

// The working steps of the tracer. A matrix is h rows of w bytes; the
// visited set has one flag a pixel (x + y * w).

#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"

#include <cstdint>
#include <memory>
#include <vector>

// A copy of the image's pixels (depth 8) as a matrix; empty, with the
// message, for an empty image.
std::vector<uint8_t> zbm_get_matrix(const Zor_bitmap& bitmap);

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
std::unique_ptr<bitm_edge> zbm_trace_edge(int x, int y, Zor_bitmap& bitmap, std::vector<uint8_t>& visited);
// Depth-first flood over the 8-neighbourhood from (x, y) into `edge`.
void zbm_collect_pixels(int x, int y, Zor_bitmap& bitmap, std::vector<uint8_t>& visited, bitm_edge& edge);

// Deletes the merged edges; the others keep their order.
void zbm_remove_merged_edges(bitm_edge_array& edges);

// The grid of the owning edges over the bitmap (bitmap.map).
bool zbm_get_map(Zor_bitmap& bitmap, const bitm_edge_array& edges);
bool zbm_renew_map(Zor_bitmap& bitmap, const bitm_edge_array& edges);
void zbm_free_map(Zor_bitmap& bitmap);

// Merging over edges owned elsewhere.
bool zbm_merge_edges(const std::vector<bitm_edge*>& edges, Zor_bitmap& bitmap, int64_t tolerance);
