// The keys a run of an element-making operation has given: which records
// count as the same keys, the numbers that follow from them, and the
// records and links going back to their pools.

#include "d2con_values/s_contour_effect_data.h"

#include "basic_records/v_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Stand-ins for key objects: the list compares their addresses only.
char objects[4];
Zor_object* obj(int i) { return reinterpret_cast<Zor_object*>(&objects[i]); }
const int transformation = 0;

long in_use(const char* pool_name)
{
    if (std::string(pool_name) == "contour_effect_data_elem")
        return basic_record_pool<contour_effect_data_elem>(pool_name).records_in_use();
    if (std::string(pool_name) == "contour_effect_data_list")
        return basic_record_pool<contour_effect_data_list>(pool_name).records_in_use();
    return basic_record_pool<DoubleListData>(pool_name).records_in_use();
}
}  // namespace

TEST(D2con_contour_effect_data, OnlyTheKeysTheKeyCountNamesAreCompared)
{
    D2con_effect_list_ptr list(d2con_effect_list_new());
    d2con_effect_list_add(list.get(), 10, 1, obj(0), obj(1), &transformation);
    d2con_effect_list_add(list.get(), 10, 2, obj(0), obj(1), &transformation);
    d2con_effect_list_add(list.get(), 10, 3, obj(0), obj(1), &transformation);
    d2con_effect_list_add(list.get(), 11, 3, obj(0), obj(1), nullptr);
    struct Case {
        int16_t key_count;
        Zor_object* key1;
        Zor_object* key2;
        const void* value;
        int32_t expected;
    };
    const Case cases[] = {
        // Key count 1: key2 and the value play no part.
        {1, obj(0), nullptr, nullptr, 1},
        {1, obj(1), obj(1), &transformation, 0},
        // Key count 2: both objects, the value still none of its business.
        {2, obj(0), obj(1), nullptr, 1},
        {2, obj(0), obj(2), &transformation, 0},
        {2, obj(1), obj(0), &transformation, 0},
        // Key count 3: the value too, by identity.
        {3, obj(0), obj(1), &transformation, 1},
        {3, obj(0), obj(1), nullptr, 1},
        {3, obj(0), obj(2), &transformation, 0},
        // No record has a key count of 0 or 4.
        {0, obj(0), obj(1), &transformation, 0},
        {4, obj(0), obj(1), &transformation, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d2con_effect_list_count(list.get(), c.key_count, c.key1, c.key2, c.value), c.expected)
            << "key count " << c.key_count;
}

TEST(D2con_contour_effect_data, EqualKeysTakeTheNextNumbersAndTheCursorStaysWhereItWas)
{
    D2con_effect_list_ptr list(d2con_effect_list_new());
    EXPECT_EQ(d2con_effect_list_next(list.get(), 10, 1, obj(0), nullptr, nullptr), 10);
    EXPECT_EQ(d2con_effect_list_next(list.get(), 10, 2, obj(0), obj(1), nullptr), 10);
    EXPECT_EQ(d2con_effect_list_next(list.get(), 10, 1, obj(0), nullptr, nullptr), 11);
    EXPECT_EQ(d2con_effect_list_next(list.get(), 10, 1, obj(1), nullptr, nullptr), 10);
    // A walker's position survives a count.
    list->reset();
    (void)list->next();
    DoubleListData* cursor = list->saveCursor();
    EXPECT_EQ(d2con_effect_list_next(list.get(), 11, 1, obj(0), nullptr, nullptr), 13);
    EXPECT_EQ(list->saveCursor(), cursor);
    // The records keep the numbers they were given, in order.
    std::vector<int16_t> numbers;
    list->reset();
    while (void* d = list->next())
        numbers.push_back(static_cast<contour_effect_data_elem*>(d)->semantic_nr);
    EXPECT_EQ(numbers, (std::vector<int16_t>{10, 10, 11, 10, 13}));
}

TEST(D2con_contour_effect_data, ARunGivesItsListRecordsAndLinksBackToTheirPools)
{
    const long lists = in_use("contour_effect_data_list");
    const long elems = in_use("contour_effect_data_elem");
    const long links = in_use("DoubleListData");
    contour_effect_data_list* list = d2con_effect_list_new();
    for (int i = 0; i < 150; ++i)
        d2con_effect_list_add(list, 10, 1, obj(i % 3), nullptr, nullptr);
    EXPECT_EQ(in_use("contour_effect_data_list"), lists + 1);
    EXPECT_EQ(in_use("contour_effect_data_elem"), elems + 150);
    EXPECT_EQ(in_use("DoubleListData"), links + 150);
    EXPECT_EQ(d2con_effect_list_count(list, 1, obj(2), nullptr, nullptr), 50);
    // The records go first; the links stay until the list goes.
    d2con_effect_list_release_items(list);
    EXPECT_EQ(in_use("contour_effect_data_elem"), elems);
    EXPECT_EQ(list->d2con_list_count(), 150);
    d2con_effect_list_free(list);
    EXPECT_EQ(in_use("contour_effect_data_list"), lists);
    EXPECT_EQ(in_use("DoubleListData"), links);
    d2con_effect_list_free(nullptr);
}
