/*
 * Keeps the state of a form while it is in use and turns events into selections, edited text or
 * the end of the form. An event enters through rsc_form_event, which finds the object under the
 * pointer and clicks it, or passes a key to the field being edited. Nothing is painted here:
 * changes set redraw marks that a later drawing pass uses up. The edit state in the form is shared
 * by clicking, typing and setting text, and it is reset whenever the focus moves or the form ends.
 * A field editor must be installed before typed keys can change a text.
 */
#include "v3_rsc/v3_rsc_form.h"

#include "v3_base/v3_versions.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

// One editor serves all forms. While it is null, Tab still moves between fields but other keys
// leave the text alone.
Rsc_field_editor field_editor = nullptr;

// Accepts a null object, which callers rely on instead of testing first.
bool has(const Rsc_object* o, uint16_t flag) { return o && (o->flags & flag); }

// A radio group is formed by the children of one parent that carry the radio flag; there is no
// other record of it. An object without a parent therefore has no group.
void deselect_radio_siblings(Rsc_object* object)
{
    if (!object->parent)
        return;
    for (Rsc_object* s = object->parent->child; s; s = s->next)
        if (s != object && has(s, rsc_flag::radio) && (s->state & rsc_state::selected)) {
            s->state = static_cast<uint16_t>(s->state & ~rsc_state::selected);
            s->redraw = true;
        }
}

void select(Rsc_object* object)
{
    deselect_radio_siblings(object);
    object->state |= rsc_state::selected;
    object->redraw = true;
}

void end_editing(Rsc_form* form)
{
    // The old field is marked before the state is wiped, because afterwards its pointer is gone.
    // The mark makes the next drawing paint it without the cursor.
    if (form->edit.object)
        form->edit.object->redraw = true;
    form->edit = Rsc_edit_state{};
}

Rsc_object* find_editable(Rsc_form* form, Rsc_object* object, int depth)
{
    if (depth > 64)
        return nullptr;
    std::vector<Rsc_object*> chain;
    // A whole row of siblings is searched before any of their children, and the children are then
    // tried from the last sibling back to the first. The field being edited is passed over, so a
    // search can come back empty although that field is editable.
    for (Rsc_object* o = object; o; o = o->next) {
        if (has(o, rsc_flag::editable) && !has(o, rsc_flag::hidden) && o != form->edit.object)
            return o;
        chain.push_back(o);
    }
    for (auto o = chain.rbegin(); o != chain.rend(); ++o)
        if (Rsc_object* found = find_editable(form, (*o)->child, depth + 1))
            return found;
    return nullptr;
}

} // namespace

Rsc_object* rsc_find_default_exit(Rsc_object* object)
{
    // An object is tested before its children, and the children before the next sibling; the first
    // one with both flags wins.
    for (; object; object = object->next) {
        if (has(object, rsc_flag::exit) && has(object, rsc_flag::default_))
            return object;
        if (Rsc_object* found = rsc_find_default_exit(object->child))
            return found;
    }
    return nullptr;
}

void rsc_settle_radio_groups(Rsc_object* object)
{
    for (; object; object = object->next) {
        // If a group has two defaults, the later one ends up selected, since selecting it
        // deselects the earlier. Running this again puts the default back over another choice in
        // the group.
        if (has(object, rsc_flag::default_) && has(object, rsc_flag::radio) && !(object->state & rsc_state::selected))
            select(object);
        rsc_settle_radio_groups(object->child);
    }
}

Rsc_object* rsc_next_editable(Rsc_form* form, Rsc_object* object) { return find_editable(form, object, 0); }

void rsc_select_object(Rsc_form*, Rsc_object* object, bool on)
{
    if (!has(object, rsc_flag::selectable))
        return;
    if (on) {
        // Selecting again costs no redraw. Switching off is allowed for a radio button too and can
        // leave its group with no selection, which a click cannot do.
        if (!(object->state & rsc_state::selected))
            select(object);
        return;
    }
    object->state = static_cast<uint16_t>(object->state & ~rsc_state::selected);
    object->redraw = true;
}

bool rsc_is_selected(const Rsc_object* object) { return object && (object->state & rsc_state::selected); }

uint16_t rsc_selected_radio(const Rsc_object* object)
{
    if (!object)
        return rsc_none;
    // The object passed in is the parent of the group, and the answer is the number of its first
    // selected radio child.
    for (const Rsc_object* c = object->child; c; c = c->next)
        if (has(c, rsc_flag::radio) && (c->state & rsc_state::selected))
            return static_cast<uint16_t>(c->number);
    return rsc_none;
}

void rsc_hide_object(Rsc_form*, Rsc_object* object, bool hide)
{
    // Asking for the state the object already has does nothing and causes no redraw. After hiding,
    // a marked drawing paints nothing for this object, so the area it covered has to be repainted
    // through something else.
    if (!object || has(object, rsc_flag::hidden) == hide)
        return;
    object->flags = hide ? static_cast<uint16_t>(object->flags | rsc_flag::hidden)
                         : static_cast<uint16_t>(object->flags & ~rsc_flag::hidden);
    object->redraw = true;
}

void rsc_set_text(Rsc_form* form, Rsc_object* object, int length, const char* text)
{
    if (!object || !text)
        return;
    // Editing is ended first because the cursor was placed for the old text and could lie beyond
    // the new one.
    if (form && form->edit.object == object)
        end_editing(form);
    // A negative length counts as 0, and a length beyond the end of the text is cut back: 40 with
    // "bolt" gives 4. Each case below then leaves room for the closing zero.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), std::strlen(text));
    if (auto* s = std::get_if<Rsc_string>(&object->data)) {
        const std::size_t cut = std::min(n, sizeof s->text - 1);
        std::memcpy(s->text, text, cut);
        s->text[cut] = 0;
        s->length = static_cast<uint16_t>(cut);
    } else if (auto* t = std::get_if<Rsc_text>(&object->data)) {
        const std::size_t cut = std::min(n, sizeof t->text - 1);
        std::memcpy(t->text, text, cut);
        t->text[cut] = 0;
        t->text_length = static_cast<int32_t>(cut);
    } else if (auto* f = std::get_if<Rsc_frame>(&object->data); f && object->kind == rsc_kind::box_char) {
        // Only the first character is used; an empty text keeps the old one.
        if (n > 0)
            f->character = static_cast<uint8_t>(text[0]);
    } else {
        return;
    }
    object->redraw = true;
}

// The pointer handed out leads into the object itself, so its content changes with the next
// rsc_set_text or key. Objects that hold no text give an empty string and 0.
int rsc_get_text(const Rsc_object* object, const char** text)
{
    if (object) {
        if (const auto* s = std::get_if<Rsc_string>(&object->data)) {
            *text = s->text;
            return s->length;
        }
        if (const auto* t = std::get_if<Rsc_text>(&object->data)) {
            *text = t->text;
            return t->text_length;
        }
    }
    *text = "";
    return 0;
}

void rsc_take_focus(Rsc_form* form, Rsc_object* object)
{
    const auto* text = object ? std::get_if<Rsc_text>(&object->data) : nullptr;
    if (!text || !has(object, rsc_flag::editable))
        return;
    end_editing(form);
    form->edit.object = object;
    // The input positions are the tail of the template: a template of 20 with 8 input positions
    // starts at 12. The cursor goes behind the text already there.
    form->edit.start = text->template_length - text->validation_length;
    form->edit.length = text->validation_length;
    form->edit.cursor = text->text_length;
    form->edit.active = true;
    object->redraw = true;
}

void rsc_set_edit_focus(Rsc_form* form, Rsc_object* object)
{
    // This only moves a focus that exists; the first one is given by a click or by drawing.
    if (form->edit.active && has(object, rsc_flag::editable) && !has(object, rsc_flag::hidden))
        rsc_take_focus(form, object);
}

void rsc_set_field_editor(Rsc_field_editor editor) { field_editor = editor; }

void rsc_click_object(Rsc_form* form, Rsc_object* object, bool* stay, bool* done)
{
    // An exit object ends the form without being selected. A click toggles a selectable object,
    // except that a selected radio button stays selected. The stay flag is only ever cleared here,
    // for an object with nothing to do, so the caller has to set it beforehand. An action runs in
    // every case, also for exits and fields.
    if (has(object, rsc_flag::exit)) {
        *done = true;
    } else if (!has(object, rsc_flag::editable)) {
        if (has(object, rsc_flag::selectable)) {
            if (!(object->state & rsc_state::selected))
                select(object);
            else if (!has(object, rsc_flag::radio)) {
                object->state = static_cast<uint16_t>(object->state & ~rsc_state::selected);
                object->redraw = true;
            }
        } else if (!has(object, rsc_flag::action)) {
            *stay = false;
        }
    } else if (object != form->edit.object) {
        rsc_take_focus(form, object);
    }
    if (has(object, rsc_flag::action))
        object->action(form, object);
}

void rsc_edit_key(Rsc_form* form, uint32_t key, bool* stay)
{
    Rsc_edit_state& edit = form->edit;
    if (!edit.active || !edit.object) {
        *stay = false;
        return;
    }
    if (key == rsc_key_tab) {
        // The field is remembered locally because its action may end or move the editing before
        // the next field is looked up.
        Rsc_object* edited = edit.object;
        if (has(edited, rsc_flag::action))
            edited->action(form, edited);
        // The search goes on with the later siblings, then the children, and last from the root,
        // which makes Tab wrap around. If there is no other editable field, the focus stays where
        // it is.
        Rsc_object* next = rsc_next_editable(form, edited->next);
        if (!next)
            next = rsc_next_editable(form, edited->child);
        if (!next)
            next = rsc_next_editable(form, form->root);
        if (next)
            rsc_take_focus(form, next);
        return;
    }
    auto* text = std::get_if<Rsc_text>(&edit.object->data);
    if (!text || !field_editor)
        return;
    // The field editor keeps the text within the field's input positions.
    const int capacity = std::min<int>(edit.length, static_cast<int>(sizeof text->text) - 1);
    field_editor(key, capacity, text->text, &text->text_length, &edit.cursor, '_');
    // The length is brought into range first, since it is the index of the closing zero and the
    // upper bound for the cursor.
    text->text_length = std::clamp<int32_t>(text->text_length, 0, capacity);
    text->text[text->text_length] = 0;
    edit.cursor = std::clamp<int32_t>(edit.cursor, 0, text->text_length);
    edit.object->redraw = true;
}

Rsc_object* rsc_pick_object(int32_t x, int32_t y, Rsc_form* form, Rsc_object* object, const Rsc_event& event,
                            bool* stay, bool* done)
{
    *stay = true;
    if (event.key) {
        rsc_edit_key(form, event.key, stay);
        return nullptr;
    }
    // The letter c ends the form as if the default exit had been chosen, wherever the pointer is.
    // Without such an exit the root stands in.
    if (event.character == 'c' || event.character == 'C') {
        *done = true;
        Rsc_object* exit = rsc_find_default_exit(form->root);
        return exit ? exit : form->root;
    }
    for (int depth = 0; object && depth <= 64; ++depth) {
        Rsc_object* hit = nullptr;
        // Edges count as inside, and where siblings overlap the first in the list is taken.
        for (Rsc_object* o = object; o; o = o->next)
            if (!has(o, rsc_flag::hidden) && x >= o->x && x <= o->x + o->width && y >= o->y &&
                y <= o->y + o->height) {
                hit = o;
                break;
            }
        if (!hit) {
            // A miss among the children counts as a click on the box that contains them.
            Rsc_object* target = object->parent ? object->parent : object;
            rsc_click_object(form, target, stay, done);
            return target;
        }
        if (!hit->child) {
            rsc_click_object(form, hit, stay, done);
            return hit;
        }
        // Children are placed relative to their parent, so the pointer is moved into its
        // coordinates: (50, 40) in a box at (30, 20) becomes (20, 20).
        x -= hit->x;
        y -= hit->y;
        object = hit->child;
    }
    return nullptr;
}

// Returns true when the form has ended, and only then is result set; false means that the caller
// should wait for the next event.
bool rsc_form_event(Rsc_form* form, const Rsc_event& event, uint16_t* result, bool* bell)
{
    *bell = false;
    if (!form || !form->root) {
        *result = rsc_none;
        return true;
    }
    Rsc_object* ending = nullptr;
    // Other keys reach the edited field wherever the pointer is, while Return, Up and Down do so
    // only with the pointer over the form.
    const bool other_key = event.key && event.key != rsc_key_return && event.key != rsc_key_up &&
                           event.key != rsc_key_down;
    if (event.over_form || other_key) {
        bool stay = true, done = false;
        Rsc_object* picked = rsc_pick_object(event.x, event.y, form, form->root, event, &stay, &done);
        if (!done) {
            // The form's hook gets the first chance at an event that no object used; the bell is
            // asked for only if there is no hook or it declines.
            if (!stay && (!form->hook || !form->hook(form)))
                *bell = true;
            return false;
        }
        ending = picked ? picked : form->root;
    } else if (event.key == rsc_key_return) {
        ending = rsc_find_default_exit(form->root);
        if (!ending)
            ending = form->root;
    } else {
        // Outside the form the hook can claim the event and keep the form open. Otherwise the form
        // ends with the number of its root.
        if (form->hook && form->hook(form))
            return false;
        ending = form->root;
    }
    form->edit = Rsc_edit_state{};
    *result = ending ? static_cast<uint16_t>(ending->number) : rsc_none;
    return true;
}
