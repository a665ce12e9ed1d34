// The byte table of the records: each filled record with its bytes in both
// byte orders, as the module's file forms lay them out.

#include "rec_fixture.h"

#include "d2con_values/v_bitmap_opt.h"
#include "d2con_values/v_bitmap_rec.h"
#include "d2con_values/v_choice_records.h"
#include "d2con_values/v_endcond_rec.h"
#include "d2con_values/v_line_rec.h"
#include "d2con_values/v_point_rec.h"
#include "d2con_values/v_plot_props_rec.h"
#include "d2con_values/v_sketch_props_rec.h"
#include "d2con_values/v_var_rec.h"
#include "d2con_values/v_vp_options_rec.h"

#include <string>

namespace {
// Doubles and words that recur, most significant byte first (B) and least
// significant first (L).
#define Z8 "00 00 00 00 00 00 00 00 "
// The pieces are joined as adjacent string literals, so a piece that others follow ends in a
// blank; without it the last byte of one and the first of the next would run together.
#define B_ONE "3f f0 00 00 00 00 00 00 "
#define L_ONE "00 00 00 00 00 00 f0 3f "
#define B_TWO "40 00 00 00 00 00 00 00 "
#define L_TWO "00 00 00 00 00 00 00 40 "
#define B_HALF_PI "3f f9 21 fb 54 44 2d 18 "
#define L_HALF_PI "18 2d 44 54 fb 21 f9 3f "
// The drawable part of a new record in its full form: version, undefined
// colour, full-form byte, flags, no world.
#define B_NEW_DRAWABLE "00 00 00 00 01 00 00 00 01 00 00 00 00 00 "
// Little-endian order turns round each number by itself and not the record: the colour word
// 0x01000000 becomes 00 00 00 01, while the form byte 01 after it and the last byte stay where
// they are.
#define L_NEW_DRAWABLE "00 00 00 00 00 00 00 01 01 00 00 00 00 00 "
// The geometry part of a new line: version 1, style version 0, the default
// style (0.5 mm solid), no z object.
#define B_NEW_GEOMETRY "00 00 00 01 00 3f e0 00 00 00 00 00 00 00 00 00 01 00 "
// The fields take 4, 1, 8, 4 and 1 bytes: version 1, style version 0, the thickness 0.5 as a
// double, the line type 1 as a word and the byte for the z object.
#define L_NEW_GEOMETRY "01 00 00 00 00 00 00 00 00 00 00 e0 3f 01 00 00 00 00 "
// The coordinates of fill_point(), x = 1, y = 2 and z = -0.5. This piece ends without a blank, so
// it has to be the last one of a text.
#define B_POINT B_ONE B_TWO "bf e0 00 00 00 00 00 00"
#define L_POINT L_ONE L_TWO "00 00 00 00 00 00 e0 bf"
// Two end points of three doubles, (0, 0, 0) and (3, 4, 0), then constr_type in two bytes, where 2
// is the midline. The ends are those given to set_two_points(), not the lengthened ones that the
// attributes x1m to y2m report for a midline.
#define B_LINE Z8 Z8 Z8 "40 08 00 00 00 00 00 00 40 10 00 00 00 00 00 00 " Z8 "00 02"
#define L_LINE Z8 Z8 Z8 "00 00 00 00 00 00 08 40 00 00 00 00 00 00 10 40 " Z8 "02 00"
// A bitmap of two pixels: the image node's version 1, the eleven header
// words (2 x 1 pixels, ZPixmap, depth 8, 2 bytes a line), the two colours
// (index 0 black, index 1 red), the compressed pixels, the strings "gif",
// "/tmp/a.gif" and "", the drawable part in its full form, the geometry
// part, the construction part's version twice (the record's word and the
// part's own), the options' version 0 and body, no owner, the
// width 10, a word 0 and the corner (1, 2, 0).
#define B_BITMAP_HEADER                                                                                   \
    "00 00 00 01 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00 20 00 00 00 01 "    \
    "00 00 00 20 00 00 00 08 00 00 00 02 00 00 00 01 "                                                    \
    "00 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 ff 00 00 00 00 00 00 00 00 00 "
// A colour takes 16 bytes, its index and then red, green and blue, with four bytes for each of
// them. The red value 0xff00 of the second colour is therefore 00 ff 00 00 here and 00 00 ff 00 in
// the other order.
#define L_BITMAP_HEADER                                                                                   \
    "01 00 00 00 02 00 00 00 01 00 00 00 00 00 00 00 02 00 00 00 01 00 00 00 20 00 00 00 01 00 00 00 "    \
    "20 00 00 00 08 00 00 00 02 00 00 00 01 00 00 00 "                                                    \
    "02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 ff 00 00 00 00 00 00 00 00 00 00 "
// The compressor's own header ("ZCP1", the length 2) and the deflated bytes
// 00 01.
#define BITMAP_PIXELS "5a 43 50 31 00 00 00 02 63 60 04 00 "
// The strings are stored as their characters with a closing 00 and without a length, so the empty
// third one is the single 00 at the end.
#define BITMAP_STRINGS "67 69 66 00 2f 74 6d 70 2f 61 2e 67 69 66 00 00 "
// After the twelve zero bytes of the three versions the options' body has 20 bytes: seven single
// bytes, the lightness 0.5, one more byte and the number of changed colours, 0. The next line
// starts with the byte for the missing owner, then the width 10 and the word 0.
#define B_BITMAP_TAIL                                                                                     \
    BITMAP_STRINGS B_NEW_DRAWABLE B_NEW_GEOMETRY "00 00 00 00 00 00 00 00 00 00 00 00 "                               \
    "01 00 00 00 00 00 01 3f e0 00 00 00 00 00 00 00 00 00 00 00 "                                        \
    "00 40 24 00 00 00 00 00 00 00 00 00 00 " B_ONE B_TWO Z8
// Of the options' body only the double is turned round. The seven bytes ahead of it are the same
// in both orders, which shows that they are single bytes and not a word with flags behind it.
#define L_BITMAP_TAIL                                                                                     \
    BITMAP_STRINGS L_NEW_DRAWABLE L_NEW_GEOMETRY "00 00 00 00 00 00 00 00 00 00 00 00 "                               \
    "01 00 00 00 00 00 01 00 00 00 00 00 00 e0 3f 00 00 00 00 00 "                                        \
    "00 00 00 00 00 00 00 24 40 00 00 00 00 " L_ONE L_TWO Z8
// The count 12 covers the compressor's header of 8 bytes and the 4 deflated bytes. The count
// follows the record's byte order, but the block behind it does not, so both forms share
// BITMAP_PIXELS; a change to the pixels changes the block and may change this count.
#define BITMAP_BIG B_BITMAP_HEADER "00 00 00 0c " BITMAP_PIXELS B_BITMAP_TAIL
#define BITMAP_LITTLE L_BITMAP_HEADER "0c 00 00 00 " BITMAP_PIXELS L_BITMAP_TAIL
// Sixteen doubles with ones at the places 0, 5, 10 and 15. The identity equals its transpose, so
// these rows do not tell whether a matrix is stored by rows or by columns.
#define B_IDENTITY B_ONE Z8 Z8 Z8 Z8 B_ONE Z8 Z8 Z8 Z8 B_ONE Z8 Z8 Z8 Z8 B_ONE
#define L_IDENTITY L_ONE Z8 Z8 Z8 Z8 L_ONE Z8 Z8 Z8 Z8 L_ONE Z8 Z8 Z8 Z8 L_ONE

// The cast in this and the other fill functions is unchecked: the class name in the table row must
// be that of the record the function expects. All three numbers have an exact binary form, so the
// expected bytes do not depend on rounding.
void fill_point(Zor_value* v)
{
    static_cast<D2con_point_rec*>(v)->set_point(GDGVector(1.0, 2.0, -0.5));
}

void fill_variable(Zor_value* v)
{
    auto* r = static_cast<D2con_var_rec*>(v);
    // The letter is stored as its character code, 6c, in one byte, and the name "a" as 61 00.
    r->kind = 'l';
    r->value = 2.0;
    r->var_name = "a";
    r->text_height = 1.0;
    // A formula that is set is announced by the two-byte word 1 and followed by its text, 72 00.
    r->expression = "r";
    r->position = GDGVector(1.0, 2.0, 0.0);
}

// Two pixels, black and red, placed 10 wide at (1, 2).
void fill_bitmap(Zor_value* v)
{
    auto* b = static_cast<D2con_bitmap_rec*>(v);
    // The pixels use the indices 0 and 1, and the expected record holds just these two colours
    // although the array has basic_colormap_size places.
    Basic_colormap_entry colours[basic_colormap_size];
    colours[0] = {0, 0, 0, 0};
    colours[1] = {1, 0xff00, 0, 0};
    const char pixels[] = {0, 1};
    b->options.set_base_image(pixels, 2, colours);
    b->width = 2;
    b->height = 1;
    // One byte a pixel and two pixels a row give 2, with no filling at the end of the row.
    b->bytes_per_line = 2;
    b->restore_base_image();
    b->type = "gif";
    b->filename = "/tmp/a.gif";
    b->wmm = 10.0;
    b->ref = GDGVector(1, 2, 0);
}

void fill_line(Zor_value* v)
{
    auto* l = static_cast<D2con_line_rec*>(v);
    l->set_two_points(GDGVector(0, 0, 0), GDGVector(3, 4, 0));
    // The type goes to the record as the final word 2; the length of this line is 5, but no length
    // is stored.
    l->constr_type = line_rec::is_midline;
}
}  // namespace

std::vector<Rec_layout> rec_layouts()
{
    // A row holds a title, the class name, the function that fills a new record, the bytes with
    // the most significant first, those with the least significant first and, if true, the short
    // form for a derived value. Rows without the last entry are in the full form. In the short
    // form the line, world and variable shrink to the 9 bytes of the drawable part, so what their
    // fill functions set leaves no trace. Some texts end in a blank and some have two in a row, so
    // a comparison must not depend on blanks.
    return {
        {"point of flags 0x10 and colour 0x00ff0000", "point_rec",
         [](Zor_value* v) {
             fill_point(v);
             auto* p = static_cast<D2con_point_rec*>(v);
             // In the expected bytes the colour comes ahead of the form byte 01 and the flags
             // behind it. The five zero bytes after the flags are the missing world and the
             // construction word.
             p->set_flags(0x10, true);
             p->color = 0x00ff0000;
         },
         "00 00 00 00 00 ff 00 00 01 00 00 00 10 00 00 00 00 00 " B_POINT,
         "00 00 00 00 00 00 ff 00 01 10 00 00 00 00 00 00 00 00 " L_POINT},
        // The short drawable part, and still the coordinates.
        {"derived point", "point_rec", fill_point, "00 00 00 00 01 00 00 00 00 00 00 00 00 " B_POINT,
         "00 00 00 00 00 00 00 01 00 00 00 00 00 " L_POINT, true},
        {"midline from (0, 0) to (3, 4)", "line_rec", fill_line,
         B_NEW_DRAWABLE B_NEW_GEOMETRY "00 00 00 00 " B_LINE, L_NEW_DRAWABLE L_NEW_GEOMETRY "00 00 00 00 " L_LINE},
        {"derived line", "line_rec", fill_line, "00 00 00 00 01 00 00 00 00", "00 00 00 00 00 00 00 01 00", true},
        {"new world", "world_rec", [](Zor_value*) {},
         B_NEW_DRAWABLE "00 00 00 00 " Z8 Z8 Z8 "00 00 " Z8 B_ONE B_ONE Z8 Z8 Z8 B_ONE "00 00 00 00 00",
         L_NEW_DRAWABLE "00 00 00 00 " Z8 Z8 Z8 "00 00 " Z8 L_ONE L_ONE Z8 Z8 Z8 L_ONE "00 00 00 00 00"},
        {"rotated, mirrored and skewed world", "world_rec",
         [](Zor_value* v) {
             auto* w = static_cast<D2con_world_rec*>(v);
             w->set_origin_and_scale(GDGVector(1, 2, 0), 2.0);
             // The mirroring is a negative axis scale, stored next to scale_x as -1, while the
             // common scale 2 has its own place after the second triple (1, 2, 0).
             w->scale_y = -1.0;
             w->set_angle(1.5707963267948966);
             w->rotated = true;
             // The first angle is three quarters of a turn and is stored as a quarter, half a turn
             // less. The two skew angles are in the record only if the word ahead of them is 1: a
             // new world has 0 there and is 16 bytes shorter.
             w->set_skew(4.71238898038469, 0.0);
             // scale_y and rotated are set directly, so update() comes after them and after the
             // last setter.
             w->update();
         },
         B_NEW_DRAWABLE "00 00 00 00 " B_ONE B_TWO Z8 "00 01 " B_HALF_PI B_ONE "bf f0 00 00 00 00 00 00 " B_ONE B_TWO Z8
                        B_TWO "00 00 01 " B_HALF_PI Z8 "00 00",
         L_NEW_DRAWABLE "00 00 00 00 " L_ONE L_TWO Z8 "01 00 " L_HALF_PI L_ONE "00 00 00 00 00 00 f0 bf " L_ONE L_TWO Z8
                        L_TWO "00 01 00 " L_HALF_PI Z8 "00 00"},
        {"derived world", "world_rec", [](Zor_value*) {}, "00 00 00 00 01 00 00 00 00", "00 00 00 00 00 00 00 01 00",
         true},
        {"active relative identity", "transform_rec",
         [](Zor_value* v) {
             auto* t = static_cast<D2con_transform_rec*>(v);
             // Setting the identity leaves the same two matrices as a new transformation has. The
             // rows differ in the flag word, 5 against 0, and in the byte just ahead of the
             // matrices, 0 against 2.
             t->set_matrix(GDGMatrix::identity());
             t->set_tsf_flag(D2con_transform_rec::flag_active | D2con_transform_rec::flag_relative, true);
         },
         "00 00 00 05 00 00 " B_IDENTITY " " B_IDENTITY, "05 00 00 00 00 00 " L_IDENTITY " " L_IDENTITY},
        {"new transformation", "transform_rec", [](Zor_value*) {}, "00 00 00 00 00 02 " B_IDENTITY " " B_IDENTITY,
         "00 00 00 00 00 02 " L_IDENTITY " " L_IDENTITY},
        {"id without objects", "id_rec", [](Zor_value*) {}, "00 00", "00 00"},
        {"globals without active transformation", "globals_rec", [](Zor_value*) {}, "00", "00"},
        {"two flags", "doubleboolean", [](Zor_value* v) { static_cast<D2con_doubleboolean*>(v)->flag1 = true; },
         "01 00", "01 00"},
        {"number and three flags", "threeboolean",
         [](Zor_value* v) {
             auto* t = static_cast<D2con_threeboolean*>(v);
             // The number is one signed byte, 256 - 3 = 253 or fd, so this record reads the same
             // in both orders. flag2 keeps its false and shows the order of the flags as 01 00 01.
             t->number = -3;
             t->flag1 = t->flag3 = true;
         },
         "fd 01 00 01", "fd 01 00 01"},
        {"two integers", "doubleint", [](Zor_value* v) { static_cast<D2con_doubleint*>(v)->int2 = -2; },
         "00 00 00 01 ff ff ff fe", "01 00 00 00 fe ff ff ff"},
        {"default plot properties", "plot_props_rec", [](Zor_value*) {},
         "00 00 00 00 00 00 00 00 00 00 00 00 00 3f c7 0a 3d 70 a3 d7 0a",
         "00 00 00 00 00 00 00 00 00 00 00 00 00 0a d7 a3 70 3d 0a c7 3f"},
        {"plot properties turned, on DIN A4, multiple picture file", "plot_props_rec",
         [](Zor_value* v) {
             auto* p = static_cast<D2con_plot_props_rec*>(v);
             p->set_portrait(true);
             p->set_din_a4(true);
             // These switches are single bytes, so they are the same in both orders; the picture
             // file mode after them is a word of four bytes and is turned round.
             p->use_cgm_font = p->use_plot_hatch = p->cgm_black_white = p->zoom_linewidth = 1;
             p->fill_planes_foreground = 1;
             p->picture_file_mode = 2;
             // A quarter is exact in binary, 3f d0 and six zero bytes, unlike the default width in
             // the row above.
             p->nominal_linewidth = 0.25;
         },
         "01 01 01 00 01 01 00 01 01 00 00 00 02 3f d0 00 00 00 00 00 00",
         "01 01 01 00 01 01 00 01 01 02 00 00 00 00 00 00 00 00 00 d0 3f"},
        {"default sketch properties", "sketch_props_rec", [](Zor_value*) {}, "00 00 00 01 00 00 00 c8",
         "00 00 00 01 c8 00 00 00"},
        {"viewport with grid", "vp_options_rec",
         [](Zor_value* v) {
             auto* o = static_cast<D2con_vp_options_rec*>(v);
             o->drawthick = true;
             o->set_grid_on(1);
             // No byte of the record holds 3: the six bytes ahead of the distance are 0 or 1 and
             // have no byte order. The distance 2.5 follows as a double, 40 04 and zeros.
             o->set_snap_on(3);
             o->grid_distance = 2.5;
         },
         "01 01 00 01 01 00 40 04 00 00 00 00 00 00", "01 01 00 01 01 00 00 00 00 00 00 00 04 40"},
        {"bitmap options mirrored with a colour change", "bitmap_opt",
         [](Zor_value* v) {
             auto* o = static_cast<D2con_bitmap_opt*>(v);
             o->height_positive = false;
             o->mirror_y = o->inverse = true;
             o->draw_background = false;
             o->lightness = 0.25;
             // The first number is the packed colour with 8 bits a channel, the others are the
             // channels with 16 bits, so ff becomes 0xff00. The record has the count 1 and then 32
             // bytes, the old colour ahead of the new one.
             const Basic_colormap_entry red{0xff0000, 0xff00, 0, 0}, blue{0x0000ff, 0, 0, 0xff00};
             o->add_changed_color(&red, &blue);
         },
         "00 00 00 01 00 01 00 3f d0 00 00 00 00 00 00 00 00 00 00 01 "
         "00 ff 00 00 00 00 ff 00 00 00 00 00 00 00 00 00 00 00 00 ff 00 00 00 00 00 00 00 00 00 00 ff 00",
         "00 00 00 01 00 01 00 00 00 00 00 00 00 d0 3f 00 01 00 00 00 "
         "00 00 ff 00 00 ff 00 00 00 00 00 00 00 00 00 00 ff 00 00 00 00 00 00 00 00 00 00 00 00 ff 00 00"},
        // A derived bitmap still stores its drawable part in the full form.
        {"bitmap of two pixels", "bitmap_rec", fill_bitmap, BITMAP_BIG, BITMAP_LITTLE, true},
        // Kind, value, name, text height, formula word and formula, position.
        {"length variable a = 2 with the formula r", "var_rec", fill_variable,
         B_NEW_DRAWABLE "00 00 00 00 6c " B_TWO "61 00 " B_ONE "00 01 72 00 " B_ONE B_TWO Z8,
         L_NEW_DRAWABLE "00 00 00 00 6c " L_TWO "61 00 " L_ONE "01 00 72 00 " L_ONE L_TWO Z8},
        {"variable without formula", "var_rec",
         [](Zor_value* v) {
             fill_variable(v);
             // Without a formula the word is 0 and no text follows, not even a closing 00, so the
             // record is two bytes shorter than the one above.
             static_cast<D2con_var_rec*>(v)->expression.reset();
         },
         B_NEW_DRAWABLE "00 00 00 00 6c " B_TWO "61 00 " B_ONE "00 00 " B_ONE B_TWO Z8,
         L_NEW_DRAWABLE "00 00 00 00 6c " L_TWO "61 00 " L_ONE "00 00 " L_ONE L_TWO Z8},
        {"derived variable", "var_rec", fill_variable, "00 00 00 00 01 00 00 00 00", "00 00 00 00 00 00 00 01 00",
         true},
        // The pairs interleaved: (1, 0) (2, 0), then (0, 1) (0, 2); no
        // values; the vectors (0, 0, 1) and 0 and the number 0.
        {"end condition of two point lists", "endcond_rec",
         [](Zor_value* v) {
             auto* e = static_cast<D2con_endcond_rec*>(v);
             e->endcond_type = D2con_endcond_rec::endcond_points;
             // The record has one count, 2, for both lists, so they must be of equal length. After
             // the pairs comes the count 0 of the values.
             e->points_a = {GDGVector(1, 0, 0), GDGVector(0, 1, 0)};
             e->points_b = {GDGVector(2, 0, 0), GDGVector(0, 2, 0)};
         },
         "00 00 00 07 " Z8 Z8 Z8 "00 00 00 02 " B_ONE Z8 Z8 B_TWO Z8 Z8 Z8 B_ONE Z8 Z8 B_TWO Z8
         "00 00 00 00 " Z8 Z8 B_ONE Z8 Z8 Z8 Z8,
         "07 00 00 00 " Z8 Z8 Z8 "02 00 00 00 " L_ONE Z8 Z8 L_TWO Z8 Z8 Z8 L_ONE Z8 Z8 L_TWO Z8
         "00 00 00 00 " Z8 Z8 L_ONE Z8 Z8 Z8 Z8},
        {"end condition of the value -3 with 2", "endcond_rec",
         [](Zor_value* v) {
             auto* e = static_cast<D2con_endcond_rec*>(v);
             e->endcond_type = D2con_endcond_rec::endcond_values;
             // Again one count serves both lists, here 1 after the 0 for the points. The integer
             // -3 takes four bytes, ff ff ff fd, and its real value 2 follows as a double.
             e->int_values = {-3};
             e->real_values = {2};
         },
         "00 00 00 08 " Z8 Z8 Z8 "00 00 00 00 00 00 00 01 ff ff ff fd " B_TWO Z8 Z8 B_ONE Z8 Z8 Z8 Z8,
         "08 00 00 00 " Z8 Z8 Z8 "00 00 00 00 01 00 00 00 fd ff ff ff " L_TWO Z8 Z8 L_ONE Z8 Z8 Z8 Z8},
    };
}
