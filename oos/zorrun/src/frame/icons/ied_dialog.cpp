/*
 * Runs the dialogs that edit an icon or pick one, and carries their answers back into the icon
 * caches. An edit works on a private copy of the bitmap, which the script reaches through the
 * global icon_editor and which is written back to the icon only if the script answers true.
 * ima_edit_icon_intern wraps that step for one cache entry; edit_user_icon and edit_icon first
 * settle on a slot and then hand it over. The index cell is both input and output: its old value
 * decides whether a count is raised or a reference given up, so it is overwritten last.
 */
#include "frame/icon_editor.h"

#include "frame/ima_icon_cache.h"
#include "kex/kex.h"
#include "kex/kex_program.h"
#include "raster/zor_bitmap.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"

#include <memory>

// The two dialogs of the icon editor: each loads the installation's KEX
// dialog program and calls one of its procedures, which drives the editor
// through the script type "IconEditor".

namespace {

// The flags are read anew for each dialog: select true with load false gives the tool's program,
// the other three combinations the shared one.
const char* dialog_program()
{
    // The icon tool has its own dialog; the applications share one.
    const bool tool = icon_editor.select_icon && !icon_editor.load_icon;
    return tool ? "#/kex/select_ico_editor.kex" : "#/basic/kex/select_ico_editor.kex";
}

}  // namespace

zor_boolean ied_editor(int x, int y, int width, int height, Zor_bitmap* icon)
{
    // Does nothing at run time. The reference makes a linker take the script view out of a static
    // library, along with its static tables.
    ied_link_script_view();
    if (icon == nullptr || !icon->valid())
        return false;
    auto copy = std::make_unique<Zor_bitmap>(*icon);
    copy->clean_colormap();
    copy->set_background_color(Zor_icon_cache::get_background());
    icon_editor.set_bitmap(*copy);
    icon_editor.preview_w = width;
    icon_editor.preview_h = height;
    bool accepted = false;
    {
        // The inner block ends the program area before the copy is written back, so the answer is
        // kept in a variable declared outside it.
        Kex_program_area program(dialog_program());
        program.execute();
        Kex_symbol_rec result, cx, cy, cw, ch;
        cx.set_integer(x);
        cy.set_integer(y);
        cw.set_integer(width);
        ch.set_integer(height);
        if (program.call("icon_editor", &result, &cx, &cy, &cw, &ch, nullptr) != 0) {
            fau_error_log("ERROR: ied_editor -  syntax error in KEX program.");
        } else {
            bool answer = false;
            // Accepting takes a result that can be read as a boolean and is true; anything else
            // counts as a cancel.
            accepted = kex_read_boolean(result.deref(), answer) && answer;
        }
    }
    if (accepted) {
        copy->clean_colormap();
        icon->set(*copy, false);
    }
    // The editor holds a bare pointer to the copy, which is freed on return. Null makes its own
    // checks stop later calls.
    icon_editor.bitmap = nullptr;
    return accepted;
}

// Since index is preset to 0 and the first icon is also 0, only the return value tells a choice
// from a cancel.
zor_boolean ied_ref_icon(int x, int y, int nr_icons, int16_t app_nr, int16_t* index)
{
    icon_editor.app_nr = app_nr;
    if (index != nullptr)
        *index = 0;
    bool chosen = false;
    {
        Kex_program_area program(dialog_program());
        program.execute();
        Kex_symbol_rec result, cx, cy, count;
        cx.set_integer(x);
        cy.set_integer(y);
        count.set_integer(nr_icons);
        if (program.call("icon", &result, &cx, &cy, &count, nullptr) != 0) {
            fau_error_log("** ERROR ** kex_icon => kex_prog->call not OK");
        } else {
            int32_t picked = -1;
            if (kex_read_integer(result.deref(), &picked) && picked >= 0) {
                if (index != nullptr)
                    *index = static_cast<int16_t>(picked);
                chosen = true;
            }
        }
    }
    icon_editor.own_bitmap.reset();
    icon_editor.bitmap = nullptr;
    return chosen;
}

zor_boolean ima_edit_icon_intern(int applic, int bitmap_index, int16_t* applic_cell, int16_t* index_cell, bool user)
{
    const int saved_width = ima_props.get_icon_width(), saved_height = ima_props.get_icon_height();
    // With resized_size at -1 and an icon width of 32, both calls give 32, because the fallback is
    // the width; a height of 24 thus becomes 32 until restore.
    ima_props.set_icon_width(icon_editor.get_resized_size());
    ima_props.set_icon_height(icon_editor.get_resized_size());
    // Called by hand on each way out from here on; a new return needs it too, or the global icon
    // size stays changed.
    auto restore = [&] {
        ima_props.set_icon_width(saved_width);
        ima_props.set_icon_height(saved_height);
    };
    Zor_icon* icon = Zor_icon_cache::get_icon(applic, bitmap_index, nullptr);
    if (icon == nullptr || !icon->valid()) {
        mes_printf("ima_edit_icon_intern: icon not found applic_index:%d bitmap_index:%d\n", applic, bitmap_index);
        mes_print("ERROR: get_zor_bitmap - failed to get bitmap.");
        restore();
        return false;
    }
    icon->bitmap->set_background_color(Zor_icon_cache::get_background());
    const int size = icon_editor.get_resized_size();
    if (!ied_editor(0, 0, size, size, icon->bitmap.get())) {
        restore();
        return false;
    }
    restore();
    icon->set_changed(true);
    icon->bitmap->init_background_color();
    Zor_icon_cache* cache = Zor_icon_cache::get_icon_cache(applic);
    if (user) {
        // An old index of 0 means a new icon, so the count grows only then. The test must come
        // before the cell is written below.
        if (index_cell != nullptr && *index_cell == 0 && cache != nullptr)
            ++cache->last_index;
        if (applic_cell != nullptr)
            *applic_cell = static_cast<int16_t>(applic);
        if (index_cell != nullptr)
            *index_cell = static_cast<int16_t>(bitmap_index);
    } else if (cache != nullptr) {
        // Indexes count from 1 and may be negative: 5 and -5 both give slot 4.
        const int slot = (bitmap_index < 0 ? -bitmap_index : bitmap_index) - 1;
        // A negative old index is a reference made by select_ref_icon, which the edited icon now
        // replaces.
        if (index_cell != nullptr && *index_cell < 0)
            Zor_icon_cache::remove_icon(applic, *index_cell);
        if (index_cell != nullptr && *index_cell <= 0 && cache->counts_references() && slot < cache->capacity())
            ++cache->reference[slot];
        if (index_cell != nullptr)
            *index_cell = static_cast<int16_t>(bitmap_index);
        if (applic_cell != nullptr)
            *applic_cell = static_cast<int16_t>(applic);
        if (slot >= 0 && slot < static_cast<int>(cache->changed.size()))
            cache->changed[slot] = 1;
    }
    return true;
}

zor_boolean Zor_user_icon_bitmap::edit_user_icon(int16_t* applic_cell, int16_t* index_cell, int from_applic,
                                                 int from_index)
{
    int applic = applic_cell != nullptr ? *applic_cell : 0;
    int index = index_cell != nullptr ? *index_cell : 0;
    if (index == 0) {
        const int16_t slot = find_free_index();
        if (slot < 0)
            return false;
        applic = Zor_icon_cache::application_caches + current_index;
        index = slot + 1;
        // The slot starts blank, or as a copy of the source icon.
        Zor_icon_cache& cache = ima_icon_caches()[applic];
        // A copy that fails also falls back to the blank slot.
        if (from_applic == 0 || !cache.copy_icon(index, Zor_icon_cache::get_icon_cache(from_applic), from_index))
            cache.set_icon(nullptr, index, false);
    }
    if (ima_get_reference_icons() == nullptr)
        ima_set_reference_icons(&ima_loaded_icons());
    return ima_edit_icon_intern(applic, index, applic_cell, index_cell, true);
}

// An index of 0 or below gets a free slot, so editing a referenced icon never writes to the shared
// one. With -4 in the cell and slot 6 free, index 7 is edited; accepting gives up -4 and stores 7,
// while a cancel leaves -4 in place.
zor_boolean Zor_icon_cache::edit_icon(int applic, int16_t* index_cell)
{
    Zor_icon_cache* cache = get_icon_cache(applic);
    if (cache == nullptr || index_cell == nullptr)
        return false;
    int index = *index_cell;
    if (index <= 0) {
        const int slot = cache->find_free_index();
        if (slot < 0)
            return false;
        index = slot + 1;
    }
    if (ima_get_reference_icons() == nullptr)
        ima_set_reference_icons(&ima_loaded_icons());
    return ima_edit_icon_intern(applic, index, nullptr, index_cell, false);
}

zor_boolean Zor_icon_cache::select_ref_icon(int applic, int16_t* index_cell)
{
    Zor_icon_cache* cache = get_icon_cache(applic);
    Zor_icon_cache& shared = ima_icon_caches()[0];
    int16_t picked = 0;
    // Tested from left to right, so the dialog opens only with a cache and a cell. The position
    // counts in the shared cache but also indexes this cache's reference counts, hence the test
    // against its capacity.
    if (cache == nullptr || index_cell == nullptr ||
        !ied_ref_icon(0, 0, shared.last_index, static_cast<int16_t>(applic), &picked) || picked >= cache->capacity())
        return false;
    // The old icon is given up only after a valid choice. Position 3 is then stored as -4; the
    // shift by one keeps 0 free for no icon.
    if (*index_cell != 0)
        remove_icon(applic, *index_cell);
    if (cache->counts_references())
        ++cache->reference[picked];
    cache->changed[picked] = 1;
    *index_cell = static_cast<int16_t>(-(picked + 1));
    return true;
}
