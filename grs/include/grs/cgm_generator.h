#pragma once
// The CGM generator interface: one call per metafile element, every argument
// by address. Until a generator is installed behind the calls (the
// program's clear-text one, grs/cgm_text_generator.h, or a test's
// recorder) they return at once, write no output argument and create no
// file.

#include "runtime/zor_interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

struct cgm_generator_context {
    int32_t unit = 42;
};

// One element as the installed generator receives it: the operation's name,
// its integer and real arguments in call order, and its text.
struct cgm_element {
    const char* op = "";
    std::vector<int32_t> ints;
    std::vector<double> reals;
    std::string text;
};

// The default is the empty generator.
class Cgm_generator {
public:
    static constexpr const char* interface_name = "cgm generator";
    static constexpr Zor_interface_need need = Zor_interface_need::optional;
    virtual ~Cgm_generator() = default;
    // Opens the file of the unit; a generator that cannot sets the unit to 0.
    virtual void open(cgm_generator_context*, const std::string&) {}
    virtual void element(cgm_generator_context*, const cgm_element&) {}
    // Writes 0, 1 or 2; the empty generator writes nothing.
    virtual void status(cgm_generator_context*, int32_t*) {}
};

// Null puts the empty generator back; answers the one installed before.
Cgm_generator* cgm_install_generator(Cgm_generator* generator, const char* owner);

void cgm_generator_open(cgm_generator_context* ctx, const char* name, int32_t length);
void cgm_generator_status(cgm_generator_context* ctx, int32_t* status);
void doi(cgm_generator_context* ctx, const char* name, int32_t length);
void dof(cgm_generator_context* ctx, int32_t* count, const char* names, int32_t width);
void dochs(cgm_generator_context* ctx, int32_t* count, int32_t* types, const char* tails,
           int32_t width);
void dopvs(cgm_generator_context* ctx, const char* name, int32_t length);
void dolwsm(cgm_generator_context* ctx, int32_t* mode);
void domssm(cgm_generator_context* ctx, int32_t* mode);
void doewsm(cgm_generator_context* ctx, int32_t* mode);
void docsm(cgm_generator_context* ctx, int32_t* mode);
void dovdcx(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2);
void dov(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2);
void doct(cgm_generator_context* ctx, int32_t* start, int32_t* count, int32_t* triples);
void doln(cgm_generator_context* ctx, int32_t* type);
void dolnw(cgm_generator_context* ctx, double* width);
void dolnc(cgm_generator_context* ctx, int32_t* colour);
void doed(cgm_generator_context* ctx, int32_t* type);
void doedw(cgm_generator_context* ctx, double* width);
void doedc(cgm_generator_context* ctx, int32_t* colour);
void doedv(cgm_generator_context* ctx, int32_t* flag);
void dois(cgm_generator_context* ctx, int32_t* style);
void dofc(cgm_generator_context* ctx, int32_t* colour);
void dofrf(cgm_generator_context* ctx, double* x, double* y);
void dohai(cgm_generator_context* ctx, int32_t* index);
void doesc(cgm_generator_context* ctx, int32_t* identifier, int32_t* count, const char* records);
void dopl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void dodjpl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void dopg(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void dopgs(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys, int32_t* flags);
void dorc(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2);
void doc(cgm_generator_context* ctx, double* xc, double* yc, double* radius);
void docac(cgm_generator_context* ctx, double* xc, double* yc, double* sx, double* sy, double* ex,
           double* ey, double* radius, double* radius_again);
void doca3p(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2,
            double* x3, double* y3, double* y3_again);
void dochsi(cgm_generator_context* ctx, int32_t* index);
void dochxp(cgm_generator_context* ctx, double* factor);
void dochh(cgm_generator_context* ctx, double* height);
void dotxfi(cgm_generator_context* ctx, int32_t* index);
void dotxp(cgm_generator_context* ctx, int32_t* precision);
void dotxpa(cgm_generator_context* ctx, int32_t* path);
void dotxc(cgm_generator_context* ctx, int32_t* colour);
void dochor(cgm_generator_context* ctx, double* up_x, double* up_y, double* base_x,
            double* base_y);
void dotx(cgm_generator_context* ctx, double* x, double* y, int32_t* final_flag, const char* text,
          int32_t length);
void dompic(cgm_generator_context* ctx);
void dot(cgm_generator_context* ctx);

// The interfaces this library declares (runtime/zor_interfaces.h).
std::span<const Zor_interface_declaration> grs_interfaces();
