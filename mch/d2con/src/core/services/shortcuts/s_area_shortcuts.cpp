// The bounding boxes that the script values of contours, planes, their
// parts and areas, and variables reach through their types' shortcuts
// ("xmin" ... "ymax" of the box type).

#include "services/shortcuts/s_area_shortcuts.h"

#include "d2con_core/s_script_types.h"
#include "d2con_values/v_contour_rec.h"
#include "d2con_values/v_plane_rec.h"
#include "d2con_values/v_var_rec.h"

#include "basic_records/v_pattern.h"
#include "kex/kex_symbol.h"
#include "kex/kex_types.h"

namespace {

void return_box(Kex_symbol_rec *out, const GDGVector &low,
                const GDGVector &high) {
  // The cell owns the box.
  kex_return_object(
      out, 1, d2con_box_type(),
      new d2con_box_rec{low.x, low.y, low.z, high.x, high.y, high.z});
}

template <class T>
void record_box(Kex_symbol_rec *object, Kex_symbol_rec *out) {
  if (const T *r = basic_value_of<T>(object))
    return_box(out, r->box.min, r->box.max);
}

void variable_box(Kex_symbol_rec *object, Kex_symbol_rec *out) {
  const D2con_var_rec *v = basic_value_of<D2con_var_rec>(object);
  if (v == nullptr)
    return;
  GDGVector low, high;
  v->box(&low, &high);
  return_box(out, low, high);
}

// A part or area cell of its own type: the element it holds, else none.
template <class T> T *element_of(Kex_symbol_rec *cell, Kex_object_type *type) {
  Kex_symbol_rec *c = cell != nullptr ? cell->deref() : nullptr;
  if (c == nullptr || type == nullptr || c->get_object_type() != type)
    return nullptr;
  return static_cast<T *>(kex_get_object(c));
}

void part_box(Kex_symbol_rec *object, Kex_symbol_rec *out) {
  if (const auto *p =
          element_of<contourpart_rec>(object, d2con_cont_part_type()))
    return_box(out, p->box.min, p->box.max);
}

void area_box(Kex_symbol_rec *object, Kex_symbol_rec *out) {
  if (const auto *a =
          element_of<planepart_rec>(object, d2con_plane_part_type()))
    return_box(out, a->box.min, a->box.max);
}

void declare(Kex_object_type *type, Kex_shortcut_finder finder) {
  // Declared once and kept: the interpreter's shortcut list refers to them.
  if (type != nullptr)
    new Kex_shortcut(type, finder, d2con_box_type());
}

} // namespace

void d2con_register_area_shortcuts() {
  static const bool declared = [] {
    declare(Kex_object_type::find("D2con_contour_rec"),
            &record_box<D2con_contour_rec>);
    declare(Kex_object_type::find("D2con_plane_rec"),
            &record_box<D2con_plane_rec>);
    declare(Kex_object_type::find("D2con_var_rec"), &variable_box);
    declare(d2con_cont_part_type(), &part_box);
    declare(d2con_plane_part_type(), &area_box);
    return true;
  }();
  (void)declared;
}
