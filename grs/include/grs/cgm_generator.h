#pragma once
// The CGM generator interface: one call per metafile element, every argument
// by address. In this system the generator is empty: the calls return at
// once, write no output argument and create no file.

#include <cstdint>

struct cgm_generator_context {
    int32_t unit = 42;
};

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
void dopl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void dodjpl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void dopg(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys);
void doc(cgm_generator_context* ctx, double* xc, double* yc, double* radius);
void doca3p(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2,
            double* x3, double* y3, double* y3_again);
void dompic(cgm_generator_context* ctx);
void dot(cgm_generator_context* ctx);
