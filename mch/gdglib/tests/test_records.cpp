#include "gdg_test_support.h"

#include "gdglib/gdg_array.h"
#include "gdglib/gdg_box.h"
#include "gdglib/gdg_lists.h"
#include "gdglib/gdg_memory.h"
#include "gdglib/gdg_point_param_list.h"
#include "gdglib/gdg_pools.h"

#include <algorithm>
#include <cstring>
#include <thread>
#include <vector>

namespace {

class Records : public GdgTest {};

TEST_F(Records, ArcOrientationAndFullCircles)
{
    GDGArc a;
    EXPECT_DOUBLE_EQ(a.arc_angle, GDG_2PI);
    EXPECT_TRUE(a.signum);
    EXPECT_FALSE(a.is_arc());

    a.arc_angle = -GDG_2PI;
    a.update_orientation();
    EXPECT_FALSE(a.signum);
    EXPECT_FALSE(a.is_arc());
    a.arc_angle = -0.0;
    a.update_orientation();
    EXPECT_TRUE(a.signum);

    a.start_angle = 6.0;
    a.arc_angle = 1.0;
    EXPECT_NEAR(a.end_angle(), 7.0 - GDG_2PI, 1e-15);
    a.start_angle = 0.5;
    a.arc_angle = -1.0;
    EXPECT_DOUBLE_EQ(a.end_angle(), -0.5);
    EXPECT_TRUE(a.is_arc());

    GDGElliptic e;
    e.arc_angle = -1.0;
    e.signum = true;
    GDGElliptic f;
    f = e; // assignment recomputes the orientation
    EXPECT_FALSE(f.signum);
    GDGElliptic g;
    g.copy(e); // a plain copy keeps it
    EXPECT_TRUE(g.signum);
}

TEST_F(Records, LineFromTwoPointsAndReset)
{
    GDGLine l(GDGVector(1, 2, 0), GDGVector(4, 6, 0));
    EXPECT_DOUBLE_EQ(l.length(), 5);
    expect_point(l.end_point(), 4, 6);
    expect_point(l.unit_normal(), -0.8, 0.6);
    expect_point(l.shift_along(5).start, -3, 5);

    // Points closer than the tolerance leave the line as it was.
    EXPECT_FALSE(l.set_two_points({7, 7, 0}, {7, 7.0000005, 0}));
    expect_point(l.start, 1, 2);

    // A reset really clears the line.
    l.reset();
    expect_point(l.start, 0, 0);
    expect_point(l.s_vec, 0, 0);

    GDGLine m;
    EXPECT_FALSE(gdg_line_from_point_dir(m, {1, 1, 0}, {0, 0, 0}));
    EXPECT_TRUE(gdg_line_from_point_dir(m, {1, 1, 0}, {0, 2, 0}));
    EXPECT_TRUE(gdg_line_from_two_points(m, {4, 5, 0}));
    expect_point(m.s_vec, 3, 4);
}

TEST_F(Records, BoxesAndTurnTests)
{
    GDGBox b;
    const GDGVector p{2, 5, 1}, q{-1, 6, 0};
    b.set_corners(&p, &q);
    EXPECT_EQ(b.xmin, -1);
    EXPECT_EQ(b.ymax, 6);
    b.add_point({0, 0, 3});
    EXPECT_EQ(b.ymin, 0);
    EXPECT_EQ(b.zmax, 3);
    EXPECT_TRUE(b.contains({0, 1, 1}));
    EXPECT_FALSE(b.contains({3, 1, 1}));
    b.set_corners(&p, nullptr);
    EXPECT_EQ(b.xmax, 0);
    EXPECT_TRUE(gdg_is_left_turn({0, 0, 0}, {1, 0, 0}, {1, 1, 0}));
    EXPECT_FALSE(gdg_is_left_turn({0, 0, 0}, {1, 0, 0}, {1, -1, 0}));
    EXPECT_TRUE(gdg_point_left_of_line({0, -1, 0}, {-1, 0, 0}, {1, 0, 0}));
}

TEST_F(Records, ObjectLengthsAndBorrowing)
{
    GDGArc arc = make_arc({0, 0, 0}, 2, 0, -GDG_PI / 2);
    GDGElliptic ellipse = make_ellipse({0, 0, 0}, 3, 1, 0, GDG_2PI);
    GDGLine zero;
    EXPECT_DOUBLE_EQ(gdg_object_of_arc(&arc).length, GDG_PI);
    EXPECT_DOUBLE_EQ(gdg_object_of_elliptic(&ellipse).length, 6 * GDG_PI);
    const GDGObject z = gdg_object_of_line(&zero);
    EXPECT_EQ(z.length, 0);
    EXPECT_TRUE(z.valid);

    GDGObject borrowed = gdg_object_of_arc(&arc);
    GDGObject owned;
    GDGObjectCopy(&owned, &borrowed);
    EXPECT_FALSE(owned.borrowed);
    EXPECT_NE(owned.geometry, &arc);
    owned.arc()->radius = 9;
    GDGObjectDestruct(&owned);
    GDGObjectDestruct(&borrowed);
    EXPECT_EQ(borrowed.geometry, nullptr);
    EXPECT_EQ(arc.radius, 2); // the borrowed record survives, and the copy was its own
    GDGObject empty;
    GDGObjectDestruct(&empty);
    EXPECT_EQ(empty.type, 0);
}

int compare_ints(const void* element, const void* key)
{
    return *static_cast<const int*>(element) - *static_cast<const int*>(key);
}

bool not_after(const void* element, const void* p) { return *static_cast<const int*>(element) <= *static_cast<const int*>(p); }

TEST_F(Records, GrowableArray)
{
    int v[8] = {1, 3, 5, 5, 7, 4, 8, 9};
    GDGArray a;
    EXPECT_EQ(a.pop(), nullptr);
    EXPECT_EQ(a.get_top(), 0);
    std::vector<int> capacities;
    for (int k = 0; k < 5; ++k) {
        a.append(&v[k]);
        capacities.push_back(a.get_capacity());
    }
    EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 8}));
    EXPECT_EQ(a.search(&v[2], compare_ints), 2);
    EXPECT_EQ(a.search(&v[5], compare_ints), 2); // 4: insertion position
    EXPECT_EQ(a.search(&v[6], compare_ints), 5); // 8: past the end
    EXPECT_EQ(a.find_sorted(&v[5], compare_ints), nullptr);
    EXPECT_EQ(a.find_sorted(&v[3], compare_ints), &v[2]);
    EXPECT_EQ(a.remove_at(-1), nullptr);
    EXPECT_EQ(a.remove_at(a.get_top() - 1), &v[4]);
    EXPECT_EQ(a.get_top(), 4);
    a.insert(10, &v[7]);
    EXPECT_EQ(a.get(4), &v[7]);
    EXPECT_EQ(a.index_of(&v[7]), 4);
    EXPECT_EQ(a.index_of(&v[6]), 5);

    GDGArray sorted;
    int s[4] = {1, 5, 7, 5};
    sorted.append(&s[0]);
    sorted.append(&s[1]);
    sorted.append(&s[2]);
    sorted.insert_sorted(&s[3], not_after);
    EXPECT_EQ(sorted.get(2), &s[3]); // after the existing 5
    sorted.push_front(&s[2]);
    EXPECT_EQ(sorted.get(0), &s[2]);
    sorted.sort(compare_ints);
    EXPECT_EQ(*static_cast<int*>(sorted.get(0)), 1);
    EXPECT_EQ(*static_cast<int*>(sorted.get(4)), 7);
}

TEST_F(Records, ValueListsAndIntersectionLists)
{
    GDGRealList r = gdg_null_real_list;
    for (int k = 0; k < 5; ++k)
        gdg_real_list_append(r, k);
    EXPECT_EQ(r.count, 5);
    EXPECT_EQ(r.items[4], 4);
    gdg_real_array_clear(r);
    EXPECT_EQ(r.items, nullptr);

    GDGVectorList v;
    GDGVectorListAppend(v, {1, 2, 3});
    GDGVectorListResize(v, 3);
    EXPECT_EQ(v.count, 3);
    GDGVectorListClear(v);
    EXPECT_EQ(v.count, 0);

    // Past the entries kept in place the list moves to the heap and keeps its order.
    GDGIntersections list;
    for (int k = 0; k < 20; ++k)
        list.append(k, -k, k % 3);
    list.swap_parameters();
    EXPECT_EQ(list.count, 20u);
    EXPECT_EQ(list.params1[19], -19);
    EXPECT_EQ(list.params2[19], 19);
    GDGIntersections copy = list;
    GDGIntersections sink;
    sink.append(100, 100, 6);
    sink.append_all(copy);
    EXPECT_EQ(sink.count, 21u);
    EXPECT_EQ(copy.count, 0u);
    EXPECT_EQ(sink.params1[20], -19);
    list.clear();
    EXPECT_EQ(list.count, 0u);
    EXPECT_FALSE(list.coincident);

    GDGPointParamList with_parameters;
    with_parameters.append({1, 2, 0}, 0.5);
    with_parameters.append({3, 4, 0}, 1.5);
    EXPECT_EQ(with_parameters.count, 2);
    EXPECT_EQ(with_parameters.points.count, 2);
    EXPECT_EQ(with_parameters.parameter(1), 1.5);

    GDGLineArray lines;
    lines.append(GDGLineSet({1, 0, 0}, {0, 1, 0}));
    GDGLineArray more;
    more.append_all(lines);
    EXPECT_EQ(more.count, 1u);
    EXPECT_EQ(lines.count, 0u);
    more.clear();
}

TEST_F(Records, AllocationAndPools)
{
    EXPECT_EQ(gdg_calloc(0, 8), nullptr);
    auto* p = static_cast<int*>(gdg_calloc(4, sizeof(int)));
    EXPECT_EQ(p[3], 0);
    p = static_cast<int*>(gdg_realloc(p, 8, sizeof(int)));
    p[7] = 1;
    EXPECT_EQ(gdg_realloc(p, 0, sizeof(int)), nullptr);
    EXPECT_EQ(gdg_free(nullptr), nullptr);

    char overlap[8] = "abcdef";
    gdg_memmove(overlap + 1, overlap, 5);
    EXPECT_STREQ(overlap, "aabcde");
    gdg_memmove(overlap, overlap + 1, 5);
    EXPECT_STREQ(overlap, "abcdee");

    GDGArc* arc = GDGArcNew();
    EXPECT_DOUBLE_EQ(arc->arc_angle, GDG_2PI);
    GDGArcFree(arc);
    GDGMatrix* m = GDGMatrixNew();
    m->m[3][3] = 1;
    GDGMatrixFree(m);
    GDGVectorFree(GDGVectorNew());
    GDGLineFree(GDGLineNew());
    GDGEllipticFree(GDGEllipticNew());
}

// The kinds of object record and their sizes.
const struct {
    int32_t type;
    std::size_t size;
} record_kinds[] = {{GDGLINE, sizeof(GDGLine)}, {GDGARC, sizeof(GDGArc)}, {GDGELLIPTIC, sizeof(GDGElliptic)}};

// A record made after another of its kind was freed (and may be that one's
// block again) starts zero-filled, as a new one does.
TEST_F(Records, ObjectRecordsMadeAfterFreedOnesStartCleared)
{
    for (const auto& k : record_kinds) {
        std::vector<GDGObject> made(8);
        for (GDGObject& o : made) {
            GDGObjectCreate[k.type](&o);
            ASSERT_NE(o.geometry, nullptr);
            std::memset(o.geometry, 0xA5, k.size);
        }
        for (GDGObject& o : made)
            GDGObjectDestruct(&o);
        for (GDGObject& o : made) {
            GDGObjectCreate[k.type](&o);
            const auto* bytes = static_cast<const unsigned char*>(o.geometry);
            EXPECT_TRUE(std::all_of(bytes, bytes + k.size, [](unsigned char b) { return b == 0; })) << k.type;
        }
        for (GDGObject& o : made)
            GDGObjectDestruct(&o);
    }
}

// Records outlive the thread that made them and may be freed on another:
// a thread's end frees only the blocks it kept, never one still in use, and
// a record freed at a thread's end after its kept blocks went (an object
// of the thread made before them) goes to the allocator.
struct ThreadRecords {
    std::vector<GDGObject> objects;
    void make(int32_t type, std::size_t size, unsigned char fill, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i) {
            GDGObject& o = objects.emplace_back();
            GDGObjectCreate[type](&o);
            std::memset(o.geometry, fill, size);
        }
    }
    bool all_filled(std::size_t size, unsigned char fill) const
    {
        return std::all_of(objects.begin(), objects.end(), [&](const GDGObject& o) {
            const auto* bytes = static_cast<const unsigned char*>(o.geometry);
            return std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == fill; });
        });
    }
    void destruct()
    {
        for (GDGObject& o : objects)
            GDGObjectDestruct(&o);
        objects.clear();
    }
    ~ThreadRecords() { destruct(); }
};

TEST_F(Records, RecordsOutliveAndCrossTheirThreads)
{
    for (const auto& k : record_kinds) {
        SCOPED_TRACE(k.type);
        // Made on a thread that keeps freed blocks of its own when it ends.
        ThreadRecords made;
        std::thread([&] {
            ThreadRecords freed_there;
            freed_there.make(k.type, k.size, 0x11, 64);
            freed_there.destruct();
            made.make(k.type, k.size, 0x5A, 64);
        }).join();
        // Blocks of the same size asked for after the thread's end: none of
        // them may be one of the live records.
        std::vector<void*> other;
        for (int i = 0; i < 256; ++i)
            std::memset(other.emplace_back(gdg_calloc(1, k.size)), 0xC3, k.size);
        EXPECT_TRUE(made.all_filled(k.size, 0x5A));
        for (void* p : other)
            gdg_free(p);

        // Freed on another thread, whose end frees them.
        std::thread([&] { made.destruct(); }).join();

        // Freed at a thread's end by an object made before its kept blocks.
        std::thread([&] {
            thread_local ThreadRecords first;
            first.objects.reserve(8);
            ThreadRecords in_turn;
            in_turn.make(k.type, k.size, 0x22, 8);
            in_turn.destruct();
            first.make(k.type, k.size, 0x33, 8);
            EXPECT_TRUE(first.all_filled(k.size, 0x33));
        }).join();

        // The records made after all that still start zero-filled.
        GDGObject o;
        GDGObjectCreate[k.type](&o);
        const auto* bytes = static_cast<const unsigned char*>(o.geometry);
        EXPECT_TRUE(std::all_of(bytes, bytes + k.size, [](unsigned char b) { return b == 0; }));
        GDGObjectDestruct(&o);
    }
}

} // namespace
