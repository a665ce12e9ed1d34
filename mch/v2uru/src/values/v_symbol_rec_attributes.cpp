// The script attributes of the symbol record and its registration.

#include "v2uru_values/v_symbol_rec.h"

#include "s_record_io.h"

#include "d2con_values/s_world_2d_rec.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cmath>

namespace {
using S = V2uru_symbol_rec;

// Answers script reads of a symbol record's attributes through small getters that register_class
// lists in one table under the class name. The getters here turn the script object into its record
// with symbol_of, test that the record and the slots they need are present, and write the answer
// into the result cell. When a test fails they return without touching that cell. Directions come
// straight from the record's angle, while the frame edge is worked out from its points, height and
// view scale.
S* symbol_of(Kex_symbol_rec* object)
{
    return basic_value_of<S>(object);
}

int32_t second_number(int32_t kind)
{
    // Comment and name share 3, so the number cannot be turned back into a kind. No case gives 4,
    // and a kind without a case gives 0.
    switch (kind) {
    case symbol_rec::kind_comment:
    case symbol_rec::kind_name: return 3;
    case symbol_rec::kind_formplace: return 1;
    case symbol_rec::kind_reference: return 2;
    case symbol_rec::kind_raw: return 5;
    case symbol_rec::kind_section: return 6;
    case symbol_rec::kind_balloon: return 7;
    case symbol_rec::kind_weld: return 8;
    case symbol_rec::kind_sectionline: return 9;
    default: return 0;
    }
}

// cos or sin of the angle, turned by a quarter when `across`.
template <bool sine, bool across>
void get_direction(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (S* s = symbol_of(object)) {
        // The quarter turn is added before the cosine or sine is taken. At angle 0 the along pair
        // "xdl", "ydl" is (1, 0) and the across pair "xdt", "ydt" is (0, 1) up to rounding.
        const double a = s->angle + (across ? M_PI / 2.0 : 0.0);
        kex_return_real(result, sine ? std::sin(a) : std::cos(a));
    }
}

// The balloon texts, as texts and as numbers.
template <Zor_dynstring symbol_rec::*member>
void get_balloon_text(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    if (S* s = symbol_of(object); s != nullptr && s->kind == symbol_rec::kind_balloon)
        kex_return_string(result, s->*member);
}
template <Zor_dynstring symbol_rec::*member>
void get_balloon_number(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    // Reads the same slot as the text getter for this member, so the plain name and its "_r" twin
    // differ only in the conversion.
    if (S* s = symbol_of(object); s != nullptr && s->kind == symbol_rec::kind_balloon)
        kex_return_real(result, v2uru_text_as_number(s->*member));
}

// The edge of a tolerance frame where its leader attaches: two points a
// row height (1.6 text heights in the world) apart, across the frame's
// direction at its offset point.
void get_form_frame(Kex_symbol_rec* object, const char*, Kex_symbol_rec* result)
{
    S* s = symbol_of(object);
    // This test comes before the list is opened, so a symbol of another kind leaves the result
    // untouched instead of returning an empty list.
    if (s == nullptr || s->kind != symbol_rec::kind_formplace)
        return;
    const double h = s->height_value();
    const double scale = s->view_scale();
    // Heights are view lengths, so dividing by the scale brings them into the world: height 5 at
    // scale 2 gives 1.6 * 5 / 2 = 4.
    const double b = 1.6 * h / scale;
    GDGVector d;
    // An offset this short has no usable direction to normalize, so the frame's direction is taken
    // from the symbol's angle, as one of the two axes.
    if (s->point3.length() < 0.00001)
        d = std::sin(s->angle) == 0.0 ? GDGVector(1.0, 0.0, 0.0) : GDGVector(0.0, 1.0, 0.0);
    else
        d = s->point3.normalized();
    const GDGVector n = d.orthogonal();
    // The offset point3 is a view length too and is scaled like the height. With point2 (10, 0),
    // point3 (20, 0) and scale 2 the edge is centred on (20, 0), half of b to each side.
    const GDGVector f1 = s->point2 + s->point3 * (1.0 / scale) - n * (b / 2.0);
    const GDGVector f2 = f1 + n * b;
    kex_init_group_return(result);
    v2uru_store_point(result, f1);
    v2uru_store_point(result, f2);
}

}  // namespace

void V2uru_symbol_rec::register_class()
{
    basic_register_script_type(
        class_name,
        {{"tolsort",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // A kind for which the name lookup gives null returns nothing.
              if (S* s = symbol_of(object); s != nullptr && v2uru_symbol_kind_name(s->kind) != nullptr)
                  kex_return_string(result, v2uru_symbol_kind_name(s->kind));
          },
          v2uru_read_only_string},
         {"isort",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (S* s = symbol_of(object))
                  kex_return_integer(result, second_number(s->kind));
          },
          v2uru_read_only_integer},
         {"world", d2con_get_world<S>, v2uru_read_only_object},
         {"font",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (S* s = symbol_of(object))
                  kex_return_string(result, s->get_font());
          },
          v2uru_read_only_string},
         {"th",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // The height slot may be empty, so it is tested before height_in_unit is asked.
              if (S* s = symbol_of(object); s != nullptr && s->height != nullptr)
                  kex_return_real(result, s->height_in_unit());
          },
          v2uru_read_only_real},
         {"xdt", get_direction<false, true>, v2uru_read_only_real},
         {"ydt", get_direction<true, true>, v2uru_read_only_real},
         {"xdl", get_direction<false, false>, v2uru_read_only_real},
         {"ydl", get_direction<true, false>, v2uru_read_only_real},
         {"symbol_Position", get_balloon_text<&symbol_rec::position_text>, nullptr},
         {"symbol_Position_r", get_balloon_number<&symbol_rec::position_text>, nullptr},
         {"symbol_Identification", get_balloon_text<&symbol_rec::identification_text>, nullptr},
         {"symbol_Identification_r", get_balloon_number<&symbol_rec::identification_text>, nullptr},
         {"symbol_Quantity", get_balloon_text<&symbol_rec::quantity_text>, nullptr},
         {"symbol_Quantity_r", get_balloon_number<&symbol_rec::quantity_text>, nullptr},
         {"form_frame", get_form_frame, nullptr}});
    static const Zor_version stamp("mch/v2uru/src/v_symbol_rec", __DATE__, __TIME__);
}
