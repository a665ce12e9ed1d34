// Whole-process timing of the raster tracer beside other tracers on the
// same file:
//   raster_trace_pbm FILE.pbm              traces a PBM (P1 or P4) into edge
//                                          chains, with the image written back
//   raster_trace_pbm --digest FILE.pbm     the same, then prints the number of
//                                          chains and a digest of their
//                                          positions and of the image, so that
//                                          two builds can be shown to agree
//   raster_trace_pbm --line-drawing FILE   writes the benchmark's line drawing
//   raster_trace_pbm --speckled-drawing FILE  the same with specks and dropouts

#include "line_drawing.h"

#include "raster/zbm_edge.h"
#include "raster/zor_bitmap.h"
#include "runtime/mes_print.h"

#include <cstdint>
#include <cstring>
#include <memory>

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--line-drawing") == 0)
        return raster_samples::write_pbm(raster_samples::line_drawing(), argv[2]) ? 0 : 1;
    if (argc == 3 && std::strcmp(argv[1], "--speckled-drawing") == 0)
        return raster_samples::write_pbm(raster_samples::speckled_drawing(), argv[2]) ? 0 : 1;
    const bool digest_wanted = argc == 3 && std::strcmp(argv[1], "--digest") == 0;
    const std::unique_ptr<Zor_bitmap> read =
        argc == 2 + (digest_wanted ? 1 : 0) ? raster_samples::read_pbm(argv[argc - 1]) : nullptr;
    if (!read) {
        mes_printf("usage: raster_trace_pbm [--digest] FILE.pbm | --line-drawing FILE | --speckled-drawing FILE (a readable P1 or P4 file)\n");
        return 2;
    }
    Zor_bitmap& image = *read;
    int count = 0;
    bitm_edge_array edges;
    if (!image.vectorize(true, 1, &count, &edges, false))
        return 1;
    if (!digest_wanted)
        return 0;
    int64_t vertices = 0;
    for (const auto& e : edges)
        vertices += e->stored;
    mes_printf("edges: %d vertices: %lld digest: %016llx\n", count, static_cast<long long>(vertices),
               static_cast<unsigned long long>(raster_samples::trace_digest(edges, image)));
    return 0;
}
