// Whole-process timing of the tracer beside other tracers on the same file:
//   gdglib_trace_pbm FILE.pbm        traces a PBM (P1 or P4) at 0.1 mm a pixel
//   gdglib_trace_pbm --digest FILE.pbm  the same, then prints the number of
//                                    results and a hash of their kinds,
//                                    names and end and mid points (nine
//                                    digits), in order: equal before and
//                                    after a change of the tracer's speed
//   gdglib_trace_pbm --scans DIR     writes the benchmark's scanned drawing
//                                    (scan.pbm) and noisy scan (noisy.pbm)
// Prints the tracer's own lines ("tol:", "ncont:").

#include "scan_images.h"

#include "gdglib/gdg_trace.h"
#include "runtime/mes_print.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool read_pbm(const char* path, GDGPixelGrid& g)
{
    FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    char magic[3] = {};
    int w = 0, h = 0;
    bool ok = std::fscanf(f, "%2s %d %d", magic, &w, &h) == 3 && w > 0 && h > 0 && w <= 100000 && h <= 100000;
    const bool plain = ok && std::strcmp(magic, "P1") == 0;
    ok = ok && (plain || std::strcmp(magic, "P4") == 0);
    if (ok) {
        g.width = w;
        g.height = h;
        g.pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        std::fgetc(f); // the one white space after the header
        if (plain) {
            for (size_t k = 0; k < g.pixels.size() && ok;) {
                const int c = std::fgetc(f);
                if (c == '0' || c == '1')
                    g.pixels[k++] = c == '1';
                else if (c == EOF)
                    ok = false;
            }
        } else {
            std::vector<uint8_t> row(static_cast<size_t>((w + 7) / 8));
            for (int r = 0; r < h && ok; ++r) {
                ok = std::fread(row.data(), 1, row.size(), f) == row.size();
                uint8_t* out = g.pixels.data() + static_cast<size_t>(r) * static_cast<size_t>(w);
                for (int c = 0; c < w && ok; c += 8) {
                    const uint8_t byte = row[static_cast<size_t>(c / 8)];
                    if (!byte)
                        continue; // the row is zeroed already
                    for (int b = 0; b < 8 && c + b < w; ++b)
                        out[c + b] = (byte >> (7 - b)) & 1;
                }
            }
        }
    }
    std::fclose(f);
    return ok;
}

// FNV-1a over the results in their order.
uint64_t results_digest(const GDGObjectList& out)
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const char* s) {
        for (; *s; ++s)
            hash = (hash ^ static_cast<unsigned char>(*s)) * 1099511628211ull;
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    char text[128];
    for (const auto& e : out) {
        const GDGObject& o = *e->obj;
        std::snprintf(text, sizeof text, "%d", static_cast<int>(o.type));
        add(text);
        add(e->name.str().c_str());
        for (const GDGVector& p : {gdg_object_p1(o), gdg_object_pm(o), gdg_object_p2(o)}) {
            std::snprintf(text, sizeof text, "%.9g %.9g", p.x, p.y);
            add(text);
        }
    }
    return hash;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--scans") == 0) {
        const scan_images::Sheet sheet = scan_images::drawing(4900, 3500, 7);
        scan_images::write_pbm(sheet.scan(11, 0.08, 0), (std::string(argv[2]) + "/scan.pbm").c_str());
        scan_images::write_pbm(sheet.scan(12, 0.2, 3000), (std::string(argv[2]) + "/noisy.pbm").c_str());
        return 0;
    }
    const bool digest = argc == 3 && std::strcmp(argv[1], "--digest") == 0;
    GDGPixelGrid g;
    if ((argc != 2 && !digest) || !read_pbm(argv[argc - 1], g)) {
        mes_printf("usage: gdglib_trace_pbm [--digest] FILE.pbm | --scans DIR (a readable P1 or P4 file)\n");
        return 2;
    }
    GDGTraceContext ctx;
    GDGObjectList out(ctx);
    if (!gdg_trace_grid(ctx, g, 0.1, 0.1, 1.5, 0.0, out))
        return 1;
    if (digest)
        mes_printf("results %d digest %016" PRIx64 "\n", out.count(), results_digest(out));
    return 0;
}
