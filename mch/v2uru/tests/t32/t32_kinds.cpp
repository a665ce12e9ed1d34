// One filled element of every record kind.

#include "t32_kinds.h"

static std::unique_ptr<T32_Base> filled_head()
{
    auto e = std::make_unique<T32_Head>();
    e->set_creator("Creator V2.10");
    // The newline spreads the description over two lines, which is why the head counts 7 lines in
    // t32_kinds() and not the 6 of a head with a one-line description.
    e->set_description("first line\nsecond line");
    e->set_date("Wed Jun 30 21:49:08 1993");
    e->set_user("tester");
    return e;
}

static std::unique_ptr<T32_Base> filled_body()
{
    auto e = std::make_unique<T32_Outcont>();
    e->set_name("Outcontour_1");
    // The blanks at the end belong to the text; a reader that trims them gives back another text.
    e->set_text("{00000001,00000002,00000003,0004}   ");
    e->set_changed(1);
    e->set_number1(11);
    e->set_number4(0);
    return e;
}

// Makes an edge for geometry kind 0 (straight), 1 (circle), 2 (ellipse) or 3 (spline). A straight
// edge gets no geometry values, so its record is the shortest of the four.
static std::unique_ptr<T32_Base> filled_edge(int32_t kind)
{
    auto e = std::make_unique<T32_Edge>();
    e->set_name("edge");
    // Edge kind and geometry kind are different numbers: geometry 0 gives 0, 1 and 2 both give 1,
    // and 3 gives 2.
    e->set_edge_kind(kind == 3 ? 2 : (kind == 0 ? 0 : 1));
    e->set_edge_number(3);
    // Has to come before get_geometry(): the casts below are static and unchecked, so the geometry
    // must already be of the class that belongs to `kind`.
    e->set_geometry_kind(kind);
    if (kind == 1) {
        const double c[3] = {1.0, 2.0, -3.5};
        static_cast<T32_Circle*>(e->get_geometry())->set(c);
    } else if (kind == 2) {
        const double v[6] = {1.0, 2.0, 2.7, 2.3, 0.0, 1.0};
        static_cast<T32_Ellipse*>(e->get_geometry())->set(v);
    } else if (kind == 3) {
        // A cubic with four points needs four weights and 4 + 3 + 1 = 8 knots; changing one array
        // means changing the others. The unequal weights make the curve rational, so lost weights
        // would show.
        const T32_point points[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
        const double weights[] = {1, 0.5, 0.5, 1};
        const double knots[] = {0, 0, 0, 0, 1, 1, 1, 1};
        static_cast<T32_Spline*>(e->get_geometry())->set(3, points, weights, knots);
    }
    e->set_number4(0);
    return e;
}

static std::unique_ptr<T32_Base> filled_conli()
{
    auto e = std::make_unique<T32_Conli>();
    e->set_name("points");
    e->set_texts("one", "two");
    e->set_type(2);
    // Adds one element of kind 0 and one of kind 1. Positions count from 0, so get_element(1)
    // below is the second, the circle, and the static cast fits it; swapping the two lines would
    // break that.
    e->add_element(0);
    e->add_element(1);
    const double c[3] = {5.0, 6.0, 7.0};
    static_cast<T32_Circle*>(e->get_element(1))->set(c);
    return e;
}

std::unique_ptr<T32_Base> t32_filled_dimension(int32_t type)

{
    auto e = std::make_unique<T32_Dimension>();
    // The type is set first because get_variant() below depends on it.
    e->set_dim_type(type);
    e->set_name("dim");
    e->set_text1("text1");
    e->set_text2("25", {10.0, 20.0});
    e->set_text34("third", "fourth");
    e->set_text5("fifth");
    e->set_changed(1);
    e->set_int1(9);
    e->set_real1(0.25);
    e->set_real2(-0.5);
    e->set_int234({2, 3}, 4);
    // The points run through 1 to 18 without a repeat, so two coordinates swapped in writing or
    // reading can't go unnoticed.
    e->set_point12({1, 2}, {3, 4});
    e->set_point34({5, 6}, {7, 8}, 5, 6);
    e->set_point5({9, 10});
    e->set_point6({11, 12});
    e->set_point789({13, 14}, {15, 16}, {17, 18});
    // The cast gives null when the variant is no T32_Dim2, and the block is then skipped. For type
    // 2 it adds nine reals, one number and nine texts, 19 lines in all, which is the step from 38
    // to 57 lines in t32_kinds().
    if (auto* variant = dynamic_cast<T32_Dim2*>(e->get_variant())) {
        variant->set_vectors({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
        variant->set_variant_number(12);
        variant->set_texts({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    }
    return e;
}

static std::unique_ptr<T32_Base> filled_detail()
{
    auto e = std::make_unique<T32_Det_Inf>();
    e->set_name("detail");
    const T32_point points[] = {{0, 0}, {1, 0}, {1, 1}};
    e->set_points(points);
    return e;
}

static std::unique_ptr<T32_Base> filled_detail_definition()
{
    auto e = std::make_unique<T32_DefDet_Inf>();
    e->set_name("A");
    e->set_text1("2:1");
    e->set_real12({1, 2});
    e->set_real34({3, 4});
    e->set_real5(5);
    return e;
}

static std::unique_ptr<T32_Base> filled_layout()
{
    auto e = std::make_unique<T32_Layout>();
    e->set_name("sheet");
    e->set_ident("A3");
    e->set_real12({420, 297});
    e->set_state(1);
    e->set_triple({5, 6, 7});
    return e;
}

static std::unique_ptr<T32_Base> filled_view()
{
    auto e = std::make_unique<T32_View>();
    e->set_name("XYview");
    e->set_ident("XYview_1");
    e->set_matrix({1, 0, 0, 0, 1, 0, 0, 0, 1});
    e->set_area({-10, -5, 10, 5});
    e->set_origin({1, 2});
    e->set_scale({2, 2});
    e->set_int1(1);
    e->set_int2(2);
    e->set_flag1(7);
    e->set_flag2(1);
    e->set_flag3(1);
    e->set_flag4(1);
    e->set_state(0);
    e->set_number4(0);
    return e;
}

static std::unique_ptr<T32_Base> filled_info()
{
    auto e = std::make_unique<T32_Info>();
    e->set_text1("one");
    e->set_text2("two");
    e->set_text3("three");
    e->set_text4("four");
    return e;
}

static std::unique_ptr<T32_Base> filled_text()
{
    auto e = std::make_unique<T32_Text>();
    e->set_name("t");
    e->set_text("Text on the sheet");
    e->set_position({3, 4});
    e->set_values({1, 2, {0.5, 1.5, 2.5, 3.5}, {7, 8}, 3});
    return e;
}

std::unique_ptr<T32_Base> t32_filled_hatch()
{
    auto e = std::make_unique<T32_Hatch>();
    e->set_name("hatch");
    e->set_text("ANSI31");
    e->set_int1(2);
    e->set_reals123({1, 2, 3});
    e->set_reals45(4, 45, {1, 1});
    const T32_point points[] = {{0, 0}, {2, 0}};
    e->set_points(points);
    const char* const texts[] = {"x", "y"};
    e->set_texts(texts);
    // The number of groups is set before a group is filled. Just one of the two gets texts, three
    // of them, so groups of unequal length are covered.
    e->set_group_count(2);
    const char* const group[] = {"g1", "g2", "g3"};
    e->set_group(2, group);
    return e;
}

static std::unique_ptr<T32_Base> filled_section_definition()
{
    auto e = std::make_unique<T32_DefSect_Inf>();
    e->set_name("A-A");
    e->set_text("section");
    e->set_reals({1, 2});
    // The two point lists differ in length, one point against two, so a count written for the
    // wrong list shows.
    const T32_point first[] = {{0, 0}};
    const T32_point second[] = {{1, 1}, {2, 2}};
    e->set_points1(first);
    e->set_points2(second);
    return e;
}

static std::unique_ptr<T32_Base> filled_section()
{
    auto e = std::make_unique<T32_Sect_Inf>();
    e->set_name("B-B");
    const T32_point points[] = {{0, 0}, {5, 5}};
    e->set_points(points);
    return e;
}

static std::unique_ptr<T32_Base> filled_repetition()
{
    auto e = std::make_unique<T32_Rep_Inf>();
    e->set_name("rep");
    // Eight different values, so an exchange within an entry or between the two entries is seen.
    const T32_Rep_Inf::Entry entries[] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    e->set_entries(entries);
    return e;
}

static std::unique_ptr<T32_Base> filled_colour()
{
    auto e = std::make_unique<T32_Colour>();
    e->set(3, 10, 20, 30);
    return e;
}


const std::vector<T32_kind>& t32_kinds()
{
    // Built on the first call and kept to the end of the program, so the reference stays valid.
    // The fourth value is the record's number of lines with its tag line: a view has the tag, 2
    // texts, 17 reals and 12 integers, which makes 32. The fifth is the same for the old form, and
    // 0 for kinds that have none. Changing a filled element's texts, points or groups can change
    // these counts.
    static const std::vector<T32_kind> kinds = {
    {"head", 0, filled_head, 7, 7},
    {"layout", 1, filled_layout, 13, 0},
    {"colour", 2, filled_colour, 5, 0},
    {"view", 3, filled_view, 32, 29},
    {"outer contour", 7, filled_body, 8, 7},
    {"straight edge", 5, [] { return filled_edge(0); }, 9, 8},
    {"circle edge", 5, [] { return filled_edge(1); }, 12, 11},
    {"ellipse edge", 5, [] { return filled_edge(2); }, 15, 14},
    {"spline edge", 5, [] { return filled_edge(3); }, 33, 32},
    {"segment",
     6,
     [] {
         auto e = std::make_unique<T32_Segment>();
         e->set_name("segment");
         e->set_start({1, 2});
         e->set_end({3, 4});
         e->set_int1(1);
         e->set_int2(2);
         // The lambda has to answer the base pointer like the other makers, so the segment's
         // pointer is converted here and gives up its ownership.
         return std::unique_ptr<T32_Base>(std::move(e));
     },
     11, 7},
    {"dimension of type 1", 9, [] { return t32_filled_dimension(1); }, 38, 35},
    {"dimension of type 2", 9, [] { return t32_filled_dimension(2); }, 57, 54},
    {"construction line", 10, filled_conli, 15, 14},
    {"hatch", 11, t32_filled_hatch, 29, 22},
    {"section definition", 12, filled_section_definition, 14, 13},
    {"section", 13, filled_section, 8, 7},
    {"information", 14, filled_info, 5, 0},
    {"detail definition", 15, filled_detail_definition, 9, 0},
    {"detail", 16, filled_detail, 10, 0},
    {"text", 17, filled_text, 17, 0},
    {"repetition", 18, filled_repetition, 12, 0},
    };
    return kinds;
}
