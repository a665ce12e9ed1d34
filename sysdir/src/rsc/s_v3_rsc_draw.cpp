/*
 * Paints the objects of a form onto a canvas: one object, a tree, or just the objects marked for
 * redraw. Both entry points walk the tree and pass objects to one routine, which sets the shared
 * origin from the parents, draws outline and shadow, paints by kind, calls the draw hook and
 * clears the mark. Object positions are relative to the parent, and boxes, texts and images add
 * the origin at the last moment. Drawing also changes state: it runs the filler of a scroll menu,
 * stores the thumb of a bar and can give a field the edit focus.
 */
#include "v3_rsc/v3_rsc_draw.h"

#include "v3_rsc/v3_rsc_form.h"
#include "v3_rsc/v3_rsc_menu.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstring>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

bool selected(const Rsc_object* o) { return o->state & rsc_state::selected; }

// A frame: filled in the background, or, selected, always filled in the
// highlight (a fixed-colour display keeps the background under a pattern).
void frame(Rsc_canvas& canvas, const Rsc_form* form, const Rsc_object* o, int thickness, int pattern, bool inside,
           bool filled)
{
    int fill = form->background;
    if (selected(o)) {
        filled = true;
        // Pattern 0 becomes the plain fill 7 before the colour is chosen, so a selected object
        // without a pattern gets the highlight even with fixed colours.
        if (pattern == 0)
            pattern = 7;
        fill = rsc_draw_settings().fixed_colours && pattern != 7 ? form->background : form->highlight;
    }
    rsc_draw_box(canvas, o->x, o->y, o->width, o->height, form->foreground, fill, thickness, pattern, filled, inside);
}

void text_colours(const Rsc_form* form, const Rsc_object* o, bool transparent, int* colour, int* background)
{
    if (!selected(o)) {
        *colour = form->foreground;
        *background = form->background;
    } else if (rsc_draw_settings().fixed_colours) {
        *colour = form->background;
        *background = form->foreground;
    } else {
        *colour = form->foreground;
        *background = form->highlight;
    }
    // This comes last so that it overrides each of the three cases above; the text colour chosen
    // for a selected object stays.
    if (transparent)
        *background = -1;
}

// The left edge and baseline of n characters centred in the object.
void centred(const Rsc_object* o, int n, int32_t* x, int32_t* baseline)
{
    const Rsc_draw_settings& s = rsc_draw_settings();
    // Ten characters of width 8 in an object 100 wide start at (100 - 80) / 2 = 10. Text wider
    // than the object starts one pixel from its left edge and runs out on the right. For the
    // baseline, height 30 with ascent 12 and descent 4 gives 14 / 2 + 12 = 19.
    const int32_t width = n * s.char_width;
    *x = rsc_origin().x + o->x + (width <= o->width ? (o->width - width) / 2 : 1);
    *baseline = rsc_origin().y + o->y + (o->height - s.ascent - s.descent) / 2 + s.ascent;
}

void text_object(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* o)
{
    auto* t = std::get_if<Rsc_text>(&o->data);
    if (!t)
        return;
    const bool boxed = o->kind == rsc_kind::boxed_text || o->kind == rsc_kind::formatted_boxed_text;
    if (boxed)
        frame(canvas, form, o, t->frame.thickness, t->frame.pattern, t->frame.inside, true);
    else
        frame(canvas, form, o, 0, 0, true, true);
    int colour = 0, background = 0;
    // An editable field keeps its background colour even when its frame is marked transparent.
    text_colours(form, o, t->frame.transparent && !(o->flags & rsc_flag::editable), &colour, &background);
    const bool formatted = o->kind == rsc_kind::formatted_text || o->kind == rsc_kind::formatted_boxed_text;
    int32_t x = 0, baseline = 0;
    const int cw = rsc_draw_settings().char_width;
    if (!formatted) {
        centred(o, t->text_length, &x, &baseline);
        canvas.text(x, baseline, t->text, t->text_length, colour, background);
        return;
    }
    // The template is what gets centred, and the input positions are its last validation_length
    // characters. With a template of 20, 8 input positions and characters 10 wide, the typed text
    // is painted over the template from 120 pixels on.
    centred(o, t->template_length, &x, &baseline);
    canvas.text(x, baseline, t->templ, t->template_length, colour, background);
    const int32_t input = x + (t->template_length - t->validation_length) * cw;
    canvas.text(input, baseline, t->text, t->text_length, colour, background);
    // The first editable field drawn while nothing is being edited takes the focus. That makes
    // edit.active true, so the fields drawn after it leave the focus alone. It must happen before
    // the cursor test below, or the new field would be painted without its cursor.
    if ((o->flags & rsc_flag::editable) && !form->edit.active)
        rsc_take_focus(form, o);
    if (form->edit.object == o)
        canvas.text_cursor(input + form->edit.cursor * cw, baseline);
}

// The first visible character of a menu entry's column (1 without a bar).
int first_visible(const Rsc_object* entry)
{
    // An entry does not know its own scroll position; the horizontal bar of the column it sits in
    // holds it for all entries of that column.
    if (Rsc_object* column = entry->parent; column && column->kind == rsc_kind::scroll_column)
        if (const Rsc_scroll_state* bar = rsc_menu_bar_state(column))
            return bar->first;
    return 1;
}

void string_object(Rsc_canvas& canvas, const Rsc_form* form, const Rsc_object* o)
{
    const auto* s = std::get_if<Rsc_string>(&o->data);
    const bool button = o->kind == rsc_kind::button;
    int thickness = 0;
    // Menu entries and buttons that do not exit get a single line, exit buttons two, and the
    // default exit three.
    if (button && (!(o->flags & rsc_flag::exit) || (s && s->menu_entry)))
        thickness = 1;
    else if (button)
        thickness = (o->flags & rsc_flag::default_) ? 3 : 2;
    const bool fixed = rsc_draw_settings().fixed_colours;
    // Strings and titles have thickness 0 and are filled only when selected, so an unselected one
    // paints no box at all and just its text appears.
    if (selected(o))
        rsc_draw_box(canvas, o->x, o->y, o->width, o->height, form->foreground, fixed ? form->background : form->highlight,
                     thickness, 4, true, false);
    else
        rsc_draw_box(canvas, o->x, o->y, o->width, o->height, form->foreground, form->background, thickness, 7, button,
                     false);
    if (!s || s->length == 0)
        return;
    int32_t x = 0, baseline = 0;
    centred(o, s->length, &x, &baseline);
    const char* text = s->text;
    int length = s->length;
    if (s->menu_entry) {
        const int cw = rsc_draw_settings().char_width;
        const int f = first_visible(o);
        // With the first visible character f = 1 the text starts one character and one pixel into
        // the entry, with f = 2 one pixel in. For f = 5 the offset is 1 - 3 * cw; skipping three
        // characters brings it back to 1, and the fourth character is the first one painted. A
        // text shorter than the skip ends with length 0 and is not drawn. Only the baseline from
        // the centring above is kept.
        int32_t offset = cw * (2 - f) + 1;
        // Characters that would start left of the entry are left out.
        const int skip = f > 2 ? std::min(f - 2, length) : 0;
        text += skip;
        length -= skip;
        offset += skip * cw;
        x = rsc_origin().x + o->x + offset;
    }
    if (length > 0)
        canvas.text(x, baseline, text, length, form->foreground, -1);
}

void scroll_bar(Rsc_canvas& canvas, const Rsc_form* form, Rsc_object* o)
{
    auto* state = std::get_if<Rsc_scroll_state>(&o->data);
    if (!state)
        return;
    rsc_draw_box(canvas, o->x, o->y, o->width, o->height, form->foreground, form->background, 1, 4, true, true);
    const int32_t along = state->vertical ? o->height : o->width;
    int32_t length = along, position = 0;
    if (state->visible < state->total && state->total > 0) {
        // A bar 200 long with 10 of 40 rows visible gets a thumb of 50; with first = 11 it stands
        // at 200 * 10 / 40 = 50. When everything fits, the thumb keeps the full length at position
        // 0, which also avoids a division by zero.
        length = along * state->visible / state->total;
        position = along * (state->first - 1) / state->total;
    }
    if (state->vertical) {
        // The thumb is stored relative to the bar, so the bar's own position has to be added again
        // when it is painted.
        state->thumb_x = 0;
        state->thumb_y = position;
        state->thumb_height = length;
        state->thumb_width = 25;
    } else {
        state->thumb_x = position;
        state->thumb_y = 0;
        state->thumb_width = length;
        state->thumb_height = 25;
    }
    rsc_draw_box(canvas, o->x + state->thumb_x, o->y + state->thumb_y, state->thumb_width, state->thumb_height,
                 form->foreground, form->background, 2, 0, true, true);
}

void image_object(Rsc_canvas& canvas, const Rsc_form* form, const Rsc_object* o)
{
    const auto* image = std::get_if<Rsc_image>(&o->data);
    if (!image)
        return;
    // The canvas takes absolute positions, while rsc_draw_box adds the origin itself; that is why
    // the box below gets the plain object coordinates and the image gets x and y.
    const int32_t x = rsc_origin().x + o->x, y = rsc_origin().y + o->y;
    if (selected(o) && rsc_draw_settings().fixed_colours) {
        rsc_draw_box(canvas, o->x, o->y, o->width, o->height, form->foreground, form->background, 0, 4, true, true);
        canvas.image(form->image_strip, image->x, image->y, image->width, image->height, x, y, false, true);
        return;
    }
    canvas.image(form->image_strip, image->x, image->y, image->width, image->height, x, y, true, selected(o));
}

void draw_one(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* o)
{
    // The origin is summed up afresh from the parents instead of being carried down the tree, so a
    // single object can be drawn without a walk from the root. Saving and restoring it lets an
    // action or hook draw another object without disturbing this one.
    Rsc_origin& origin = rsc_origin();
    const Rsc_origin saved = origin;
    origin = {};
    for (const Rsc_object* a = o->parent; a; a = a->parent) {
        origin.x += a->x;
        origin.y += a->y;
    }
    if (o->state & rsc_state::outlined)
        rsc_draw_box(canvas, o->x - 4, o->y - 4, o->width + 8, o->height + 8, form->foreground, form->background, 1, 0,
                     false, true);
    if (o->state & rsc_state::shadowed) {
        // The shadow is offset by a fifth of the height, kept between 4 and 8: height 30 gives 6,
        // height 10 gives 4 and height 100 gives 8. It is painted before the object, which then
        // covers all but the shifted edges.
        int32_t s = std::min<int32_t>(o->height / 5, 8);
        if (s <= 3)
            s = 4;
        rsc_draw_box(canvas, o->x + s, o->y + s, o->width, o->height, form->foreground, form->background, 0, 6, true,
                     true);
    }
    const auto* f = std::get_if<Rsc_frame>(&o->data);
    const auto* scroll = std::get_if<Rsc_scroll>(&o->data);
    switch (o->kind) {
    case rsc_kind::box:
        if (f)
            frame(canvas, form, o, f->thickness, f->pattern, f->inside, true);
        break;
    case rsc_kind::invisible_box:
        if (f)
            frame(canvas, form, o, f->thickness, 0, f->inside, false);
        break;
    case rsc_kind::icon:
        frame(canvas, form, o, 1, 0, false, false);
        break;
    case rsc_kind::scroll_menu:
        // The filler runs before the walk reaches the children of the menu, so the entries it
        // fills are painted with their new texts in the same pass. The action must be set before
        // the menu is drawn.
        o->action(form, o);
        [[fallthrough]];
    case rsc_kind::scroll_column:
        if (scroll)
            frame(canvas, form, o, scroll->frame.thickness, 0, scroll->frame.inside, true);
        break;
    case rsc_kind::scroll_bar:
        scroll_bar(canvas, form, o);
        break;
    case rsc_kind::text:
    case rsc_kind::boxed_text:
    case rsc_kind::formatted_text:
    case rsc_kind::formatted_boxed_text:
        text_object(canvas, form, o);
        break;
    case rsc_kind::image:
        image_object(canvas, form, o);
        break;
    case rsc_kind::button:
    case rsc_kind::string:
    case rsc_kind::title:
        string_object(canvas, form, o);
        break;
    case rsc_kind::box_char:
        if (f) {
            frame(canvas, form, o, f->thickness, f->pattern, f->inside, true);
            int colour = 0, background = 0;
            text_colours(form, o, f->transparent, &colour, &background);
            int32_t x = 0, baseline = 0;
            centred(o, 1, &x, &baseline);
            const char glyph = static_cast<char>(f->character);
            canvas.text(x, baseline, &glyph, 1, colour, background);
        }
        break;
    default:
        break;
    }
    // The hook runs after the object is painted and while the origin still belongs to it, so
    // rsc_draw_box works there with the object's own coordinates. A redraw mark the hook sets on
    // this object is lost on the next line.
    if (o->flags & rsc_flag::draw_hook)
        o->draw_hook(form, o);
    o->redraw = false;
    origin = saved;
}

void draw_tree(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* object, bool subtree, int depth)
{
    // With subtree set, the walk also takes the siblings that follow the starting object; without
    // it, the loop ends after one object. The depth limit stops the recursion if child links form
    // a ring.
    for (Rsc_object* o = object; o && depth <= 64; o = subtree ? o->next : nullptr) {
        if (!(o->flags & rsc_flag::hidden))
            draw_one(canvas, form, o);
        if (subtree)
            draw_tree(canvas, form, o->child, true, depth + 1);
    }
}

void draw_marked(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* object, int depth)
{
    for (Rsc_object* o = object; o && depth <= 64; o = o->next) {
        if (o->redraw && !(o->flags & rsc_flag::hidden))
            draw_one(canvas, form, o);
        // The mark is cleared for hidden objects too, so it does not linger; showing an object
        // again sets a new one.
        o->redraw = false;
        draw_marked(canvas, form, o->child, depth + 1);
    }
}

} // namespace

Rsc_draw_settings& rsc_draw_settings()
{
    static Rsc_draw_settings settings;
    return settings;
}

// Holds the parents' offset while draw_one is at work and returns to its former value afterwards,
// so it means nothing for an object that is not being drawn.
Rsc_origin& rsc_origin()
{
    static Rsc_origin origin;
    return origin;
}

void rsc_draw_box(Rsc_canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height, int line, int fill,
                  int thickness, int pattern, bool filled, bool inside)
{
    x += rsc_origin().x;
    y += rsc_origin().y;
    if (filled) {
        // The filled area is one pixel larger each way than the given size, 101 by 21 for a box of
        // 100 by 20. Any pattern outside 1 to 6 is painted plain, with the fill colour passed for
        // both colours.
        if (pattern >= 1 && pattern <= 6)
            canvas.fill(x, y, width + 1, height + 1, line, fill, pattern, rsc_draw_settings().transparent_patterns);
        else
            canvas.fill(x, y, width + 1, height + 1, fill, fill, 7, false);
    }
    for (int i = 0; i < thickness; ++i) {
        canvas.outline(x, y, width, height, line);
        // Thickness is built from nested outlines. A box of 100 by 20 at (5, 5) gets its second
        // line at (6, 6) with 98 by 18 when it grows inwards, or at (4, 4) with 102 by 22 when it
        // grows outwards.
        const int step = inside ? 1 : -1;
        x += step;
        y += step;
        width -= 2 * step;
        height -= 2 * step;
    }
}

void rsc_draw_object(Rsc_canvas& canvas, Rsc_form* form, Rsc_object* object, bool subtree)
{
    if (form && object)
        draw_tree(canvas, form, object, subtree, 0);
}

void rsc_draw_marked(Rsc_canvas& canvas, Rsc_form* form)
{
    if (form && form->shown)
        draw_marked(canvas, form, form->root, 0);
}
