// The comparison classes: by key first, then by the kind's text; a text
// that is none orders as the empty text.

#include "t32_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

TEST(T32_compare, KeysOrderFirstThenTheKindsText)
{
    // The texts are set against the keys on purpose: "z" would sort after "a", yet key 3 comes
    // before key 5, so -1 can only come from the keys.
    GraphicBody a, b;
    a.set_key(3);
    a.set_text("z");
    b.set_key(5);
    b.set_text("a");
    EXPECT_EQ(a.compare(b), -1);
    EXPECT_EQ(b.compare(a), 1);

    // No key is set on either edge, so the keys tie and the names decide.
    GraphicEdge first, second;
    first.set_name("A");
    second.set_name("B");
    EXPECT_LT(first.compare(second), 0);
    EXPECT_GT(second.compare(first), 0);
    second.set_name("A");
    EXPECT_EQ(first.compare(second), 0);

    GraphicLayout layout;
    layout.set_ident("A4");
    EXPECT_STREQ(layout.order_text(), "A4");
    GraphicDimension dimension;
    dimension.set_text1("d");
    EXPECT_STREQ(dimension.order_text(), "d");
    GraphicDefDetInfo definition;
    definition.set_name("def");
    EXPECT_STREQ(definition.order_text(), "def");
}

TEST(T32_compare, ATextThatIsNoneOrdersAsTheEmptyText)
{
    // An information element read from a file has no name.
    GraphicInfo read, named, none;
    named.set_name("n");
    EXPECT_STREQ(read.order_text(), "");
    EXPECT_LT(read.compare(named), 0);
    EXPECT_EQ(read.compare(none), 0);
    // A name never set and a name set to "" compare as equal, so such elements have no fixed order
    // among themselves.
    GraphicConli conli;
    GraphicConli empty;
    empty.set_name("");
    EXPECT_EQ(conli.compare(empty), 0);
}

TEST(T32_compare, EdgesReadFromAFileSortByName)
{
    t32_write_file("e.t32", [](T32_File& file) {
        for (const char* name : {"m", "c", "x", "a"}) {
            T32_Edge edge;
            edge.set_name(name);
            edge.set_geometry_kind(0);
            edge.write(file);
        }
    });
    // The file has no head that could set the version, so it is set by hand before the fields are
    // read.
    t32_format_version = 42;
    T32_File file;
    file.open_read("e.t32");
    // The vector gets its full size at once, because growing it later would leave the pointers
    // collected below dangling.
    std::vector<GraphicEdge> edges(4);
    std::vector<GraphicEdge*> pointers;
    for (GraphicEdge& edge : edges) {
        ASSERT_EQ(file.read_record_number(), 5);
        edge.read(file);
        pointers.push_back(&edge);
    }
    // qsort moves only the pointers, so the comparison is handed the addresses of two pointers,
    // not of two edges.
    std::qsort(pointers.data(), pointers.size(), sizeof(GraphicEdge*), t32_sort_compare<GraphicEdge>);
    std::string order;
    for (const GraphicEdge* edge : pointers)
        order += edge->get_name();
    EXPECT_EQ(order, "acmx");
}
