#pragma once

// The keys already given to effect objects during one run of an operation
// that makes element objects (offsets, rounded corners, cut contours and
// planes): a list of records of a semantic number and up to three keys,
// taken from its pool at the start of the run and given back, with its
// records, at the end. Equal keys within one run are told apart by the
// number of records with the same keys before them.
//
// A record with key count 1 is keyed by `key1`, with 2 by `key1` and
// `key2`, with 3 by both and `key_value` (compared by identity: a
// transformation value or an object). Records of different key counts
// never match.

#include "d2con_values/s_double_linked_list.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class Zor_object;

struct contour_effect_data_elem {
    int16_t semantic_nr = 0;
    int16_t key_count = 0;
    Zor_object* key1 = nullptr;
    Zor_object* key2 = nullptr;
    const void* key_value = nullptr;

    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

// The list's data are its records; the list does not give them back by
// itself (d2con_effect_list_release_items, or d2con_effect_list_free).
class contour_effect_data_list : public DoubleLinkedList {
public:
    static void* operator new(std::size_t size);
    static void operator delete(void* record, std::size_t size) noexcept;
};

contour_effect_data_list* d2con_effect_list_new();
// The records, the links and the list back to their pools; none is fine.
void d2con_effect_list_free(contour_effect_data_list* list);
contour_effect_data_elem* d2con_effect_elem_new();
void d2con_effect_elem_free(contour_effect_data_elem* elem);

// A new record with the number and keys at the end of the list.
void d2con_effect_list_add(contour_effect_data_list* list, int16_t semantic_nr, int16_t key_count, Zor_object* key1,
                           Zor_object* key2, const void* key_value);
// How many records have this key count and the same keys (as many of them
// as the count compares). The list's cursor is left where it is.
int32_t d2con_effect_list_count(const contour_effect_data_list* list, int16_t key_count, Zor_object* key1,
                                Zor_object* key2, const void* key_value);
// Every record back to its pool; the links stay, holding none, until they
// are released.
void d2con_effect_list_release_items(contour_effect_data_list* list);

struct D2con_effect_list_free {
    void operator()(contour_effect_data_list* list) const { d2con_effect_list_free(list); }
};
using D2con_effect_list_ptr = std::unique_ptr<contour_effect_data_list, D2con_effect_list_free>;

// The number a new effect with these keys takes in one run: `first` plus
// the records of the same keys so far, recorded at once.
int16_t d2con_effect_list_next(contour_effect_data_list* list, int16_t first, int16_t key_count, Zor_object* key1,
                               Zor_object* key2, const void* key_value);
