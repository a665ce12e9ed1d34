/*
 * Hands out slots for user icons in the caches that follow the application caches and stores the
 * pixels there. A pair of cells, cache number and 1-based index, names an icon; choose_slot reuses
 * the slot they name or takes the next free one and writes its place back. The caches fill one
 * after another, with current_index as the one in use, and read_user_icons presents them in turn
 * through the loaded icons. Cache 0 must have its icon size first, because user caches copy it
 * when started.
 */
#include "frame/ima_icon_cache.h"

#include "runtime/mes.h"
#include "runtime/mes_print.h"

#include <memory>

Zor_user_icon_bitmap* glob_user_icon_bitmap = nullptr;

namespace {

constexpr int first_user_cache = Zor_icon_cache::application_caches;

Zor_icon_cache& user_cache(int k) { return ima_icon_caches()[first_user_cache + k]; }

void start_user_cache(int k)
{
    Zor_icon_cache& cache = user_cache(k);
    Zor_icon_cache& first = ima_icon_caches()[0];
    cache.applic_index = static_cast<int16_t>(first_user_cache + k);
    cache.init(first.icon_width, first.icon_height, false, 80, 16);
    // Set again so that the number holds whatever init does to it.
    cache.applic_index = static_cast<int16_t>(first_user_cache + k);
}

// The user cache picked last by read_user_icons (-1: none yet).
int picked_user_cache = -1;

}  // namespace

// Only the first user cache is started here; the others are just emptied, and find_free_index
// starts each when the one before it is full.
Zor_user_icon_bitmap::Zor_user_icon_bitmap()
{
    current_index = 0;
    for (int k = 0; k < Zor_icon_cache::user_caches; ++k) {
        Zor_icon_cache& cache = user_cache(k);
        cache.last_index = 0;
        cache.reference.clear();
    }
    start_user_cache(0);
    picked_user_cache = -1;
}

// Only finds the slot and does not take it: last_index moves on in choose_slot, so a failed search
// leaves it unchanged.
int16_t Zor_user_icon_bitmap::find_free_index()
{
    Zor_icon_cache& current = user_cache(current_index);
    if (current.last_index >= current.max_size_x * current.max_size_y)
        current.expand();
    // Tested again because expand may not have made room; only then is the next cache started.
    if (current.last_index < current.max_size_x * current.max_size_y && current.last_index < current.capacity())
        return current.last_index;
    if (current_index >= Zor_icon_cache::user_caches - 1) {
        mes_report_error(nullptr, 9, MES_ERROR, "Too many user icons");
        return -1;
    }
    ++current_index;
    start_user_cache(current_index);
    return user_cache(current_index).last_index;
}

Zor_icon_cache* Zor_user_icon_bitmap::choose_slot(int16_t* applic_cell, int16_t* index_cell, int* slot)
{
    if (index_cell != nullptr && *index_cell != 0 && applic_cell != nullptr && *applic_cell >= first_user_cache &&
        *applic_cell < Zor_icon_cache::all_caches) {
        Zor_icon_cache* cache = &ima_icon_caches()[*applic_cell];
        // The sign is ignored: 5 and -5 both name slot 4.
        const int s = (*index_cell < 0 ? -*index_cell : *index_cell) - 1;
        if (s < cache->capacity()) {
            *slot = s;
            return cache;
        }
    }
    const int16_t free_slot = find_free_index();
    if (free_slot < 0) {
        // An index of 0 means no icon, so a later call with these cells searches for a new slot.
        if (applic_cell != nullptr)
            *applic_cell = 0;
        if (index_cell != nullptr)
            *index_cell = 0;
        return nullptr;
    }
    Zor_icon_cache& cache = user_cache(current_index);
    ++cache.last_index;
    if (applic_cell != nullptr)
        *applic_cell = static_cast<int16_t>(first_user_cache + current_index);
    // Adding 1 keeps 0 free for that meaning: slot 7 is stored as 8.
    if (index_cell != nullptr)
        *index_cell = static_cast<int16_t>(free_slot + 1);
    *slot = free_slot;
    return &cache;
}

zor_boolean Zor_user_icon_bitmap::set_user_icon(Zor_bitmap* bitmap, int16_t* applic_cell, int16_t* index_cell)
{
    // Tested before choose_slot so that a bad bitmap uses up no slot.
    if (bitmap == nullptr || !bitmap->valid())
        return false;
    int slot = -1;
    Zor_icon_cache* cache = choose_slot(applic_cell, index_cell, &slot);
    if (cache == nullptr)
        return false;
    // The depth change is made on a copy, which leaves the caller's bitmap as it was.
    Zor_bitmap deep(*bitmap);
    if (!deep.change_depth(8) || !cache->set_icon(&deep, slot + 1, true))
        return false;
    return cache->write_icon(slot + 1);
}

zor_boolean Zor_user_icon_bitmap::set_user_icon(int width, int height, const uint8_t* data, int16_t* applic_cell,
                                                int16_t* index_cell)
{
    Zor_bitmap bitmap(width, height, 1, -1, data);
    return set_user_icon(&bitmap, applic_cell, index_cell);
}

// The target cells follow the rules of choose_slot, so an icon they already name is replaced in
// its own slot.
zor_boolean Zor_user_icon_bitmap::copy_user_icon(int16_t* applic_cell, int16_t* index_cell, int from_applic,
                                                 int from_index)
{
    int slot = -1;
    Zor_icon_cache* cache = choose_slot(applic_cell, index_cell, &slot);
    if (cache == nullptr)
        return false;
    Zor_icon_cache* source = Zor_icon_cache::get_icon_cache(from_applic);
    return cache->copy_icon(slot + 1, source, from_index);
}

int Zor_icon_cache::read_user_icons()
{
    int next = picked_user_cache + 1;
    // Caches fill in order, so an empty one ends the round: with two filled, successive calls pick
    // 0, 1, 0.
    if (next >= user_caches || user_cache(next).last_index <= 0)
        next = 0;
    picked_user_cache = next;
    Zor_icon_cache& loaded = ima_loaded_icons();
    loaded.reset();
    loaded.init();
    ima_set_reference_icons(&user_cache(next));
    return user_cache(next).last_index;
}

void ima_create_user_icon_bitmap()
{
    // Must exist before the replay, which does nothing without it. A second call keeps the object
    // and its icons.
    if (glob_user_icon_bitmap == nullptr)
        glob_user_icon_bitmap = new Zor_user_icon_bitmap;
    Zor_icon_cache::init_icons_from_file();
}
