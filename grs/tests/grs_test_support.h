#pragma once
// A driver that logs the primitive calls it receives, and helpers to run
// Ghostscript over written files.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grs/grs.h"
#include "runtime/mes_print.h"

class logging_driver : public grs_rec {
public:
    explicit logging_driver(const char* name = "test_log") : grs_rec(name, "log", 0) {}

    struct call {
        std::string op;
        std::vector<Point> pts;
        double value = 0.0;
    };
    std::vector<call> calls;

    void line(const Point* a, const Point* b) override { calls.push_back({"line", {*a, *b}}); }
    void polyline(const Point* p, int32_t n) override
    {
        calls.push_back({"polyline", std::vector<Point>(p, p + n)});
    }
    void fill_polygon(const Point* p, int32_t n, int32_t) override
    {
        calls.push_back({"fill_polygon", std::vector<Point>(p, p + n)});
    }
    void arc_3p(const Point* c, const Point* s, const Point* e) override
    {
        calls.push_back({"arc_3p", {*c, *s, *e}});
    }
    void fill_arc(const Point* c, double r, uint8_t) override
    {
        calls.push_back({"fill_arc", {*c}, r});
    }
    void color(int32_t rgb) override
    {
        grs_rec::color(rgb);
        calls.push_back({"color", {}, static_cast<double>(rgb)});
    }
    void set_line_width(double w) override
    {
        grs_rec::set_line_width(w);
        calls.push_back({"width", {}, w});
    }
    void set_line_style(int32_t s) override
    {
        grs_rec::set_line_style(s);
        calls.push_back({"style", {}, static_cast<double>(s)});
    }
    void set_fill_pattern(int32_t p) override
    {
        grs_rec::set_fill_pattern(p);
        calls.push_back({"fill_pattern", {}, static_cast<double>(p)});
    }
    std::string ops() const
    {
        std::string s;
        for (const call& c : calls) s += c.op + " ";
        return s;
    }
};

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A grey image rendered by Ghostscript; empty on failure, with the
// messages saying what failed (the driver, Ghostscript and its status, or
// the picture it wrote).
struct gs_image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::string messages;
    int status = -1;
    unsigned char at(int x, int y) const
    {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    int dark_pixels() const
    {
        int n = 0;
        for (unsigned char p : pixels) n += p < 128;
        return n;
    }
};

// Ghostscript as CMake found it; tests that need it skip without it.
inline const char* gs_program()
{
#ifdef ZOR_GS_EXECUTABLE
    return ZOR_GS_EXECUTABLE;
#else
    return "";
#endif
}
inline bool gs_available() { return *gs_program() != '\0'; }

// Renders the file (a relative name is passed as ./name so that Ghostscript
// never picks a file of its own library) at the resolution in dpi, on an A4
// page, or on the page the file asks for when `fixed_a4` is false.
inline gs_image render_with_gs(const std::string& file, int dpi, bool fixed_a4 = true)
{
    gs_image img;
    const std::string arg = file.rfind('/', 0) == 0 ? file : "./" + file;
    const std::string out = file + ".pgm";
    const std::string log = file + ".gslog";
    std::remove(out.c_str());
    const std::string cmd = "'" + std::string(gs_available() ? gs_program() : "gs") + "' -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 " +
                            (fixed_a4 ? "-dFIXEDMEDIA " : "") + "-sDEVICE=pgmraw -r" + std::to_string(dpi) + " '-sOutputFile=" + out +
                            "' '" + arg + "' >'" + log + "' 2>&1";
    img.status = std::system(cmd.c_str());
    img.messages = read_file(log);
    auto failed = [&](const std::string& what) {
        img.pixels.clear();
        img.messages = "Ghostscript on " + file + " (status " + std::to_string(img.status) + ", the file " +
                       std::to_string(read_file(file).size()) + " bytes) " + what +
                       (img.messages.empty() ? std::string() : ": " + img.messages);
        return img;
    };
    std::ifstream in(out, std::ios::binary);
    if (!in) return failed("wrote no picture " + out);
    std::string magic;
    int maxval = 0;
    if (!(in >> magic) || magic != "P5") return failed("wrote no PGM into " + out);
    // Ghostscript puts a comment line after the magic number.
    while (in >> std::ws && in.peek() == '#') in.ignore(1 << 20, '\n');
    if (!(in >> img.width >> img.height >> maxval)) return failed("wrote no PGM header into " + out);
    in.get();
    img.pixels.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    in.read(reinterpret_cast<char*>(img.pixels.data()),
            static_cast<std::streamsize>(img.pixels.size()));
    if (!in)
        return failed("wrote a " + std::to_string(img.width) + "x" + std::to_string(img.height) + " PGM cut short (" +
                      std::to_string(read_file(out).size()) + " bytes) into " + out);
    return img;
}

// Draws into a PostScript file through the registered "postscript" driver
// (a 150 x 210 mm sheet, no logo, text as calls) and renders it; a driver
// that is missing or does not open says so in the messages.
template <typename Draw>
gs_image render_postscript(const std::string& file, int dpi, Draw draw)
{
    gs_image none;
    grs_rec* previous = grs_set_device();
    grs_rec* ps = grs_set_device("postscript");
    if (ps == nullptr) {
        none.messages = "no PostScript driver is registered";
        return none;
    }
    ps->set_logo(0);
    ps->set_text_as_calls(255);
    bool opened = false;
    {
        Mes_print_capture quiet;
        opened = ps->open(file.c_str(), 150, 210, nullptr, 1, 0, 0, "scene");
        if (opened) {
            draw(*ps);
            ps->close();
        } else {
            none.messages = "the PostScript driver did not open " + file +
                            (quiet.text().empty() ? std::string() : ": " + quiet.text());
        }
    }
    if (previous != nullptr) grs_set_device(previous->get_name());
    if (!opened) return none;
    return render_with_gs(file, dpi);
}
