// The CGM generator calls: each hands its element to the installed
// generator; the default one ignores it, so no file is ever created.
#include "grs/cgm_generator.h"

#include "runtime/zor_interfaces.h"

namespace {
// The slot is asked again on every call, so an element goes to whichever generator is installed at
// that moment.
Cgm_generator& gen() { return zor_interface_slot<Cgm_generator>().get(); }

// Gathers the operands of one element in a chain of calls that ends with send(). Integers, reals
// and text go into separate lists, so only the order within one kind reaches the generator. That
// order is a contract: the text generator reads operands by their index, and a swapped pair here
// changes the meaning there.
struct element_builder {
    cgm_element e;
    explicit element_builder(const char* op) { e.op = op; }
    // Operands arrive by pointer, and the default count of one takes a single value. A count of
    // zero or less adds nothing.
    element_builder& i(const int32_t* v, int32_t n = 1)
    {
        for (int32_t k = 0; k < n; ++k) e.ints.push_back(v[k]);
        return *this;
    }
    element_builder& r(const double* v, int32_t n = 1)
    {
        for (int32_t k = 0; k < n; ++k) e.reals.push_back(v[k]);
        return *this;
    }
    element_builder& t(const char* s, int32_t n)
    {
        // The length decides how much is copied, so the text needs no terminator and may hold zero
        // bytes. A null pointer or a length of zero or less leaves the text empty.
        if (s && n > 0) e.text.assign(s, static_cast<std::size_t>(n));
        return *this;
    }
    void send(cgm_generator_context* ctx) { gen().element(ctx, e); }
};

// Sends exactly one integer, since i() is called with its default count.
void send_ints(cgm_generator_context* ctx, const char* op, int32_t* v)
{
    element_builder(op).i(v).send(ctx);
}
void send_real(cgm_generator_context* ctx, const char* op, double* v)
{
    element_builder(op).r(v).send(ctx);
}
void send_points(cgm_generator_context* ctx, const char* op, int32_t* n, double* xs, double* ys)
{
    // A negative count is read as zero for the coordinates, but the original number is still sent
    // as the first integer, so a receiver has to guard against it too. For *n = 3 the reals are x0
    // x1 x2 y0 y1 y2.
    const int32_t count = *n > 0 ? *n : 0;
    element_builder(op).i(n).r(xs, count).r(ys, count).send(ctx);
}
}  // namespace

Cgm_generator* cgm_install_generator(Cgm_generator* generator, const char* owner)
{
    return zor_interface_slot<Cgm_generator>().install(generator, owner);
}

void cgm_generator_open(cgm_generator_context* ctx, const char* name, int32_t length)
{
    // A null name or a length of zero or less becomes an empty name, which the text generator
    // takes as no file. Otherwise exactly length characters are used: "abc" with 2 gives "ab".
    gen().open(ctx, std::string(name ? name : "", name && length > 0 ? static_cast<std::size_t>(length) : 0));
}
// The generator writes its answer straight through the caller's pointer.
void cgm_generator_status(cgm_generator_context* ctx, int32_t* status) { gen().status(ctx, status); }
void doi(cgm_generator_context* ctx, const char* name, int32_t length)
{
    element_builder("doi").t(name, length).send(ctx);
}
void dof(cgm_generator_context* ctx, int32_t* count, const char* names, int32_t width)
{
    // The names are fields of equal width laid end to end, 60 characters for three names of 20.
    // The width itself is not sent; a receiver gets it back by dividing the text size by the
    // count.
    element_builder("dof").i(count).t(names, *count * width).send(ctx);
}
void dochs(cgm_generator_context* ctx, int32_t* count, int32_t* types, const char* tails,
           int32_t width)
{
    // The integers are the count followed by one type per set, so the type of set k is at index 1
    // + k. The tails are packed in fields of equal width like the font names.
    element_builder("dochs").i(count).i(types, *count).t(tails, *count * width).send(ctx);
}
void dopvs(cgm_generator_context* ctx, const char* name, int32_t length)
{
    element_builder("dopvs").t(name, length).send(ctx);
}
void dolwsm(cgm_generator_context* ctx, int32_t* mode) { send_ints(ctx, "dolwsm", mode); }
void domssm(cgm_generator_context* ctx, int32_t* mode) { send_ints(ctx, "domssm", mode); }
void doewsm(cgm_generator_context* ctx, int32_t* mode) { send_ints(ctx, "doewsm", mode); }
void docsm(cgm_generator_context* ctx, int32_t* mode) { send_ints(ctx, "docsm", mode); }
void dovdcx(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2)
{
    // The two corners travel as four reals in the order x1, y1, x2, y2.
    element_builder("dovdcx").r(x1).r(y1).r(x2).r(y2).send(ctx);
}
void dov(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2)
{
    element_builder("dov").r(x1).r(y1).r(x2).r(y2).send(ctx);
}
void doct(cgm_generator_context* ctx, int32_t* start, int32_t* count, int32_t* triples)
{
    // Each table entry takes three integers after the start index and the count: two entries make
    // eight integers, and the second entry begins at index 5.
    element_builder("doct").i(start).i(count).i(triples, *count > 0 ? 3 * *count : 0).send(ctx);
}
void doln(cgm_generator_context* ctx, int32_t* type) { send_ints(ctx, "doln", type); }
void dolnw(cgm_generator_context* ctx, double* width) { send_real(ctx, "dolnw", width); }
void dolnc(cgm_generator_context* ctx, int32_t* colour)
{
    // The colour is an array of three integers, all of which are read.
    element_builder("dolnc").i(colour, 3).send(ctx);
}
void doed(cgm_generator_context* ctx, int32_t* type) { send_ints(ctx, "doed", type); }
void doedw(cgm_generator_context* ctx, double* width) { send_real(ctx, "doedw", width); }
void doedc(cgm_generator_context* ctx, int32_t* colour)
{
    element_builder("doedc").i(colour, 3).send(ctx);
}
void doedv(cgm_generator_context* ctx, int32_t* flag) { send_ints(ctx, "doedv", flag); }
void dois(cgm_generator_context* ctx, int32_t* style) { send_ints(ctx, "dois", style); }
void dofc(cgm_generator_context* ctx, int32_t* colour)
{
    element_builder("dofc").i(colour, 3).send(ctx);
}
void dofrf(cgm_generator_context* ctx, double* x, double* y)
{
    element_builder("dofrf").r(x).r(y).send(ctx);
}
void dohai(cgm_generator_context* ctx, int32_t* index) { send_ints(ctx, "dohai", index); }
void doesc(cgm_generator_context* ctx, int32_t* identifier, int32_t* count, const char* records)
{
    // Each record is 80 bytes long. The bytes are passed on unchanged, and since their length is
    // given they may be binary numbers, as the text generator's hatch record expects.
    element_builder("doesc").i(identifier).i(count).t(records, *count > 0 ? 80 * *count : 0).send(ctx);
}
void dopl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys)
{
    send_points(ctx, "dopl", n, xs, ys);
}
void dodjpl(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys)
{
    send_points(ctx, "dodjpl", n, xs, ys);
}
void dopg(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys)
{
    send_points(ctx, "dopg", n, xs, ys);
}
void dopgs(cgm_generator_context* ctx, int32_t* n, double* xs, double* ys, int32_t* flags)
{
    const int32_t count = *n > 0 ? *n : 0;
    // The flags follow the count, so the flag of point k is integer 1 + k, while the coordinates
    // keep the layout of the other point lists: all x, then all y.
    element_builder("dopgs").i(n).i(flags, count).r(xs, count).r(ys, count).send(ctx);
}
void dorc(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2)
{
    element_builder("dorc").r(x1).r(y1).r(x2).r(y2).send(ctx);
}
void doc(cgm_generator_context* ctx, double* xc, double* yc, double* radius)
{
    element_builder("doc").r(xc).r(yc).r(radius).send(ctx);
}
void docac(cgm_generator_context* ctx, double* xc, double* yc, double* sx, double* sy, double* ex,
           double* ey, double* radius, double*)
{
    // Centre, start vector and end vector fill reals 0 to 5, and the radius is real 6. The last
    // parameter is accepted but not sent.
    element_builder("docac").r(xc).r(yc).r(sx).r(sy).r(ex).r(ey).r(radius).send(ctx);
}
void doca3p(cgm_generator_context* ctx, double* x1, double* y1, double* x2, double* y2,
            double* x3, double* y3, double*)
{
    // Three points make six reals; the last parameter is not sent here either.
    element_builder("doca3p").r(x1).r(y1).r(x2).r(y2).r(x3).r(y3).send(ctx);
}
void dochsi(cgm_generator_context* ctx, int32_t* index) { send_ints(ctx, "dochsi", index); }
void dochxp(cgm_generator_context* ctx, double* factor) { send_real(ctx, "dochxp", factor); }
void dochh(cgm_generator_context* ctx, double* height) { send_real(ctx, "dochh", height); }
void dotxfi(cgm_generator_context* ctx, int32_t* index) { send_ints(ctx, "dotxfi", index); }
void dotxp(cgm_generator_context* ctx, int32_t* precision) { send_ints(ctx, "dotxp", precision); }
void dotxpa(cgm_generator_context* ctx, int32_t* path) { send_ints(ctx, "dotxpa", path); }
void dotxc(cgm_generator_context* ctx, int32_t* colour)
{
    element_builder("dotxc").i(colour, 3).send(ctx);
}
void dochor(cgm_generator_context* ctx, double* up_x, double* up_y, double* base_x,
            double* base_y)
{
    // The up vector goes first and the base vector second.
    element_builder("dochor").r(up_x).r(up_y).r(base_x).r(base_y).send(ctx);
}
void dotx(cgm_generator_context* ctx, double* x, double* y, int32_t* final_flag, const char* text,
          int32_t length)
{
    // The flag is the only integer, so it sits at index 0 although the position comes before it in
    // the call.
    element_builder("dotx").r(x).r(y).i(final_flag).t(text, length).send(ctx);
}
// This element and the next carry no operands; the name alone tells the generator what to end. The
// picture has to end before dot, after which the text generator has closed its file.
void dompic(cgm_generator_context* ctx) { element_builder("dompic").send(ctx); }
void dot(cgm_generator_context* ctx) { element_builder("dot").send(ctx); }
