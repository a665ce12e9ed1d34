// The script attributes of the text record and its registration. All are
// read-only: a setter reads the value as its type asks and stores nothing.
// The lengths "h", "hframe" and "thickness" are view lengths (times the
// view scale of the text's world) and need a world. The shortcut to the
// text's box is declared by the module's core, which owns the box type.

#include "v2uru_values/v_text_rec.h"

#include "s_record_io.h"

#include "d2con_values/s_world_2d_rec.h"
#include "grs/grs_font.h"
#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>
#include <string>

namespace {
using T = V2uru_text_rec;

// Answers script reads of a text record's attributes from a table that register_class fills. The
// getters here find the record with text_of and leave the result cell untouched when there is none
// or when something they need is missing. Attributes that are view lengths also go through
// view_scale, directly or by way of stroke_width. Texts with line breaks are kept apart from
// single ones by the record's block flag: "s" and "l" serve the single ones, "list" the others,
// and "r" both.
T* text_of(Kex_symbol_rec* object)
{
    return basic_value_of<T>(object);
}

// The view scale of the text's world; false without world.
bool view_scale(const T& t, double* scale)
{
    // When there is no world the caller's scale is left as it was, so a caller must test the
    // result before using it.
    const world_2d_rec* w = t.world_record();
    if (w == nullptr)
        return false;
    *scale = w->scale;
    return true;
}

int32_t font_number(const char* name)
{
    // The position in this table is the number a script gets, so entries may not be reordered:
    // "Weld" gives 2. The comparison is exact, capitals included, and an unlisted name gives 255.
    static constexpr const char* known[] = {"Helvetica", "Courier", "Weld", "greek", "cyrillic_helvetica"};
    for (int32_t i = 0; i < 5; ++i)
        if (std::strcmp(name, known[i]) == 0)
            return i;
    return 255;
}

// The text of the first column when the text holds no line break.
const char* single_text(const T& t)
{
    // A block answers with an empty string rather than with its first row. The test for null lines
    // comes before the text is asked for.
    return t.block || t.lines == nullptr ? "" : t.first_text();
}

// Asks the font for the stroke at the text's view height, world height times scale. Both
// "thickness" and "spec" take their width from here, so they agree.
bool stroke_width(const T& t, double* width)
{
    double scale = 1.0;
    if (!view_scale(t, &scale))
        return false;
    *width = t.font()->get_stroke_width(t.height * scale, 1.0);
    return true;
}

}  // namespace

void V2uru_text_rec::register_class()
{
    basic_register_script_type(
        class_name,
        {{"world", d2con_get_world<T>, v2uru_read_only_object},
         {"x",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // The position is the point of the block that textpos names, in world coordinates
              // and without the view scale, unlike "h".
              if (T* t = text_of(object))
                  kex_return_real(result, t->position.x);
          },
          v2uru_read_only_real},
         {"y",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (T* t = text_of(object))
                  kex_return_real(result, t->position.y);
          },
          v2uru_read_only_real},
         {"font",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (T* t = text_of(object))
                  kex_return_string(result, t->get_font());
          },
          v2uru_read_only_string},
         {"fontnr",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // Derived from the same name that "font" returns.
              if (T* t = text_of(object))
                  kex_return_integer(result, font_number(t->get_font()));
          },
          v2uru_read_only_integer},
         {"h",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              double scale = 1.0;
              // The scale is read only after view_scale has succeeded, so without a world nothing
              // is returned. Height 2.5 at scale 2 gives 5.
              if (T* t = text_of(object); t != nullptr && view_scale(*t, &scale))
                  kex_return_real(result, t->height * scale);
          },
          v2uru_read_only_real},
         {"hframe",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              double scale = 1.0;
              // A text without a frame has no frame height and returns nothing. With one, the
              // height covers its wrapped rows, so it can grow when a column gets narrower.
              if (T* t = text_of(object); t != nullptr && t->framed && view_scale(*t, &scale))
                  kex_return_real(result, t->block_height() * scale);
          },
          v2uru_read_only_real},
         {"a",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // The angle is in radians and stands as stored; a mirrored direction is not worked
              // into it.
              if (T* t = text_of(object))
                  kex_return_real(result, t->angle);
          },
          v2uru_read_only_real},
         {"mirror",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // A mirror value for which the name lookup gives null returns nothing.
              if (T* t = text_of(object); t != nullptr && v2uru_mirror_name(t->mirror) != nullptr)
                  kex_return_string(result, v2uru_mirror_name(t->mirror));
          },
          v2uru_read_only_string},
         {"block",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (T* t = text_of(object))
                  kex_return_boolean(result, t->block);
          },
          v2uru_read_only_boolean},
         {"s",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              if (T* t = text_of(object))
                  kex_return_string(result, single_text(*t));
          },
          v2uru_read_only_string},
         {"l",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // Counts characters as the font sees them, over the same string that "s" returns, so
              // a block does not count its own text here.
              if (T* t = text_of(object))
                  kex_return_integer(result, t->font()->char_count(single_text(*t)));
          },
          v2uru_read_only_integer},
         {"r",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              T* t = text_of(object);
              if (t == nullptr)
                  return;
              // A text that is not a block has one row, even when it is empty.
              int32_t rows = 1;
              // Each line feed adds a row, so "a\nb\nc" gives 3. The count stops at the first
              // carriage return or at the end of the text.
              if (t->block)
                  for (const char* c = t->first_text(); *c != '\0' && *c != '\r'; ++c)
                      rows += *c == '\n' ? 1 : 0;
              kex_return_integer(result, rows);
          },
          v2uru_read_only_integer},
         {"list",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              T* t = text_of(object);
              if (t == nullptr)
                  return;
              // Opened before the block test, so a text without line breaks gives an empty list,
              // not a missing value.
              kex_init_group_return(result);
              if (!t->block)
                  return;
              const char* start = t->first_text();
              // The loop has no condition because the closing zero also ends a row: it must be
              // stored before the loop is left. "a\n\nb" gives "a", "" and "b", and a feed at the
              // very end gives a last empty row.
              for (const char* c = start;; ++c)
                  if (*c == '\n' || *c == '\r' || *c == '\0') {
                      // The row is copied into a temporary string to get a closing zero; that
                      // string lives until the call has returned.
                      v2uru_store_string(result, std::string(start, static_cast<std::size_t>(c - start)).c_str());
                      if (*c == '\0')
                          break;
                      start = c + 1;
                  }
          },
          v2uru_read_only_list},
         {"style",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              // A constant for a text record, whatever its slots hold.
              if (text_of(object) != nullptr)
                  kex_return_integer(result, 1);
          },
          v2uru_read_only_integer},
         {"thickness",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              double w = 0.0;
              if (T* t = text_of(object); t != nullptr && stroke_width(*t, &w))
                  kex_return_real(result, w);
          },
          v2uru_read_only_real},
         {"spec",
          +[](Kex_symbol_rec* object, const char*, Kex_symbol_rec* result) {
              double w = 0.0;
              // The width is fetched before the list is opened, so a text without a world returns
              // nothing instead of a list with one item.
              if (T* t = text_of(object); t == nullptr || !stroke_width(*t, &w))
                  return;
              kex_init_group_return(result);
              // The order of the two items is what scripts index: first the line style, a fixed
              // word, then the stroke width.
              v2uru_store_string(result, "solid");
              v2uru_store_real(result, w);
          },
          v2uru_read_only_list}});
    static const Zor_version stamp("mch/v2uru/src/v_text_rec", __DATE__, __TIME__);
}
