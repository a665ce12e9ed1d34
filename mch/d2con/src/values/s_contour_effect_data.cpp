/*
 * Numbers contour effects by counting them: the list itself is the counter, and no separate number
 * is stored. d2con_effect_list_next counts the elements with matching keys, adds the count to a
 * start value and appends an element carrying the result, so the following request with the same
 * keys gets a higher number. Elements hang on the links through untyped data pointers and are cast
 * back on each walk. Freeing runs from the elements to the links to the list.
 */
#include "d2con_values/s_contour_effect_data.h"

#include "d2con_values/s_record_pools.h"

namespace {
mem_fixed_rec_pool& list_pool()
{
    return basic_record_pool<contour_effect_data_list>("contour_effect_data_list");
}
mem_fixed_rec_pool& elem_pool()
{
    return basic_record_pool<contour_effect_data_elem>("contour_effect_data_elem");
}

// Both pools exist from the start of the program.
[[maybe_unused]] const bool pools_made = (list_pool(), elem_pool(), true);

// Compares just the keys that key_count declares in use: with 2, a differing key_value does not
// matter. Keys are equal when their addresses are equal, and a count outside 1 to 3 matches
// nothing, not even an element stored with that same count.
bool same_keys(const contour_effect_data_elem& e, int16_t key_count, const Zor_object* key1, const Zor_object* key2,
               const void* key_value)
{
    if (e.key_count != key_count)
        return false;
    switch (key_count) {
    case 1:
        return e.key1 == key1;
    case 2:
        return e.key1 == key1 && e.key2 == key2;
    case 3:
        return e.key1 == key1 && e.key2 == key2 && e.key_value == key_value;
    default:
        return false;
    }
}
}  // namespace

D2CON_DEFINE_RECORD_POOL(contour_effect_data_elem, "contour_effect_data_elem")
D2CON_DEFINE_RECORD_POOL(contour_effect_data_list, "contour_effect_data_list")

contour_effect_data_list* d2con_effect_list_new() { return new contour_effect_data_list; }

void d2con_effect_list_free(contour_effect_data_list* list)
{
    if (list == nullptr)
        return;
    // The elements are reached through the links, so they have to go before the links do.
    d2con_effect_list_release_items(list);
    list->releaseLinks();
    delete list;
}

contour_effect_data_elem* d2con_effect_elem_new() { return new contour_effect_data_elem; }

void d2con_effect_elem_free(contour_effect_data_elem* elem) { delete elem; }

void d2con_effect_list_add(contour_effect_data_list* list, int16_t semantic_nr, int16_t key_count, Zor_object* key1,
                           Zor_object* key2, const void* key_value)
{
    contour_effect_data_elem* e = d2con_effect_elem_new();
    e->semantic_nr = semantic_nr;
    e->key_count = key_count;
    e->key1 = key1;
    e->key2 = key2;
    e->key_value = key_value;
    list->append(e);
}

int32_t d2con_effect_list_count(const contour_effect_data_list* list, int16_t key_count, Zor_object* key1,
                                Zor_object* key2, const void* key_value)
{
    int32_t n = 0;
    for (const DoubleListData* link = list->first; link != nullptr; link = link->next) {
        const auto* e = static_cast<const contour_effect_data_elem*>(link->data);
        if (e != nullptr && same_keys(*e, key_count, key1, key2, key_value))
            ++n;
    }
    return n;
}

void d2con_effect_list_release_items(contour_effect_data_list* list)
{
    // The links stay in the list with null data. That is why the count tests for null, and why a
    // second release does no harm.
    for (DoubleListData* link = list->first; link != nullptr; link = link->next) {
        d2con_effect_elem_free(static_cast<contour_effect_data_elem*>(link->data));
        link->data = nullptr;
    }
}

// With first = 10 and two matching elements already in the list, the result is 12, and the next
// call with the same keys gives 13. The count has to be taken before the append, or the new
// element would count itself.
int16_t d2con_effect_list_next(contour_effect_data_list* list, int16_t first, int16_t key_count, Zor_object* key1,
                               Zor_object* key2, const void* key_value)
{
    const auto n =
        static_cast<int16_t>(first + d2con_effect_list_count(list, key_count, key1, key2, key_value));
    d2con_effect_list_add(list, n, key_count, key1, key2, key_value);
    return n;
}
