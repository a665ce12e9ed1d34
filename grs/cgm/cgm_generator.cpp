// The empty CGM generator: no element is encoded and no file is created.
#include "grs/cgm_generator.h"

void cgm_generator_open(cgm_generator_context*, const char*, int32_t) {}
void cgm_generator_status(cgm_generator_context*, int32_t*) {}
void doi(cgm_generator_context*, const char*, int32_t) {}
void dof(cgm_generator_context*, int32_t*, const char*, int32_t) {}
void dochs(cgm_generator_context*, int32_t*, int32_t*, const char*, int32_t) {}
void dopvs(cgm_generator_context*, const char*, int32_t) {}
void dolwsm(cgm_generator_context*, int32_t*) {}
void domssm(cgm_generator_context*, int32_t*) {}
void doewsm(cgm_generator_context*, int32_t*) {}
void docsm(cgm_generator_context*, int32_t*) {}
void dovdcx(cgm_generator_context*, double*, double*, double*, double*) {}
void dov(cgm_generator_context*, double*, double*, double*, double*) {}
void doct(cgm_generator_context*, int32_t*, int32_t*, int32_t*) {}
void doln(cgm_generator_context*, int32_t*) {}
void dolnw(cgm_generator_context*, double*) {}
void dolnc(cgm_generator_context*, int32_t*) {}
void dopl(cgm_generator_context*, int32_t*, double*, double*) {}
void dodjpl(cgm_generator_context*, int32_t*, double*, double*) {}
void dopg(cgm_generator_context*, int32_t*, double*, double*) {}
void doc(cgm_generator_context*, double*, double*, double*) {}
void doca3p(cgm_generator_context*, double*, double*, double*, double*, double*, double*, double*) {}
void dompic(cgm_generator_context*) {}
void dot(cgm_generator_context*) {}
