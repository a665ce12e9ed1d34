// Drawing order by z level over a small model of the test's own: the
// order listed in normal and reverse mode, with a selection, and the
// elements that take no part.

#include "v3_world/v3_sortz.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

namespace {

const sortz_type line_type{69, 2};
const sortz_type hatch_type{400, 2};
const sortz_type text_type{300, 2};
const sortz_type point_type{1, 2};
const sortz_type z_type{608, 2};
const sortz_type submodel_type{sortz_submodel_primitive, 0};

struct Element {
    std::string name;
    sortz_type type;
    Element* z = nullptr;  // what the parameter "z" refers to
    bool visible = true;
    int special = -1;  // its "spec" parameter
    bool has_value = true;  // the z element's level, the sub-model's value
    double level = 0.0;
    std::vector<Element*> dependents;
    std::vector<Element*> members;  // a model's elements in walk order
};

v3_element* handle(Element* e) { return reinterpret_cast<v3_element*>(e); }
Element* fake(v3_element* e) { return reinterpret_cast<Element*>(e); }

class Fake_model : public Sortz_model {
public:
    v3_element* current_model() override { return handle(top); }
    sortz_type element_type(v3_element* e) override { return fake(e)->type; }
    void for_each_z_element(v3_element* model, const std::function<void(v3_element*)>& f) override
    {
        for_each_of_types(model, {z_type}, f);
    }
    void for_each_submodel(v3_element* model, const std::function<void(v3_element*)>& f) override
    {
        for_each_of_types(model, {submodel_type}, f);
    }
    void for_each_of_types(v3_element* model, const sortz_type_list& types,
                           const std::function<void(v3_element*)>& f) override
    {
        for (Element* e : fake(model)->members) {
            if (std::find(types.begin(), types.end(), e->type) != types.end()) {
                f(handle(e));
            }
        }
    }
    void for_each_dependent(v3_element* e, const std::function<void(v3_element*)>& f) override
    {
        for (Element* d : fake(e)->dependents) {
            f(handle(d));
        }
    }
    bool z_refers_to(v3_element* e, v3_element* z) override { return fake(e)->z == fake(z); }
    v3_element* z_parameter(v3_element* e) override { return fake(e)->z != nullptr ? handle(fake(e)->z) : nullptr; }
    bool visible(v3_element* e) override { return fake(e)->visible; }
    bool z_value(v3_element* z, double* level) override
    {
        *level = fake(z)->level;
        return fake(z)->has_value;
    }
    bool submodel_value(v3_element* s) override { return fake(s)->has_value; }
    int special_parameter(v3_element* e) override { return fake(e)->special; }

    Element* top = nullptr;
};

class V3Sortz : public ::testing::Test {
protected:
    void SetUp() override
    {
        sortz_set_types({line_type, hatch_type, text_type}, {hatch_type}, {text_type, point_type});
        sortz_reverse() = false;
        model.top = &add(nullptr, "model", submodel_type);
    }
    void TearDown() override { sortz_reverse() = false; }

    Element& add(Element* owner, const std::string& name, sortz_type type)
    {
        Element& e = elements.emplace_back();
        e.name = name;
        e.type = type;
        if (owner != nullptr) {
            owner->members.push_back(&e);
        }
        return e;
    }
    Element& add_z(Element* owner, const std::string& name, double level)
    {
        Element& z = add(owner, name, z_type);
        z.level = level;
        return z;
    }
    Element& add_on(Element* owner, const std::string& name, sortz_type type, Element& z)
    {
        Element& e = add(owner, name, type);
        e.z = &z;
        z.dependents.push_back(&e);
        return e;
    }

    // The names in drawing order; "*" marks the special phase.
    std::string draw(const std::vector<v3_element*>* selection = nullptr)
    {
        std::string order;
        const bool done = sortz_draw_model(
            model, handle(model.top), selection,
            {line_type, hatch_type, text_type, point_type, submodel_type}, [&](v3_element* e) {
                order += (order.empty() ? "" : " ") + std::string(sortz_special_phase() ? "*" : "") + fake(e)->name;
            });
        EXPECT_TRUE(done);
        EXPECT_FALSE(sortz_special_phase());
        return order;
    }

    // Lines on levels 2, 1, 3; a hatch (first pass) on the line's level
    // 1; two lines on two z elements of level 5; a special text and a
    // special point; a plain point; a sub-model with a line on level 1.5
    // and a point.
    void build_small_model()
    {
        Element* top = model.top;
        Element& z2 = add_z(top, "z2", 2);
        Element& z1 = add_z(top, "z1", 1);
        Element& z3 = add_z(top, "z3", 3);
        Element& z5a = add_z(top, "z5a", 5);
        Element& z5b = add_z(top, "z5b", 5);
        add_on(top, "L2", line_type, z2);
        add_on(top, "L1", line_type, z1);
        add_on(top, "H1", hatch_type, z1);
        add_on(top, "L3", line_type, z3);
        add_on(top, "A5", line_type, z5a);
        add_on(top, "B5", line_type, z5b);
        add(top, "T", text_type).special = 6;
        add(top, "P", point_type);
        add(top, "Q", point_type).special = 6;
        add(top, "T0", text_type).special = 5;
        Element& sub = add(top, "S", submodel_type);
        Element& z15 = add_z(&sub, "z15", 1.5);
        add_on(&sub, "S1", line_type, z15);
        add(&sub, "SP", point_type);
    }

    Fake_model model;
    std::deque<Element> elements;
};

TEST_F(V3Sortz, SmallModelInNormalAndReverseOrder)
{
    build_small_model();
    EXPECT_EQ(draw(), "H1 L1 S1 L2 L3 A5 B5 *T *Q P Q SP");
    sortz_reverse() = true;
    EXPECT_EQ(draw(), "SP Q P *T *Q B5 A5 L3 L2 S1 L1 H1");
}

TEST_F(V3Sortz, ElementsWithoutAVisibleLevelTakePartNowhere)
{
    Element* top = model.top;
    Element& hidden = add_z(top, "zh", 4);
    add_on(top, "Lh", line_type, hidden).visible = false;
    // The first dependent is not visible, the second gives the level.
    Element& later = add_z(top, "zl", 7);
    add_on(top, "Lx", line_type, later).visible = false;
    add_on(top, "Ly", line_type, later);
    Element& valueless = add_z(top, "zv", 1);
    valueless.has_value = false;
    add_on(top, "Lv", line_type, valueless);
    Element& nan = add_z(top, "zn", std::nan(""));
    add_on(top, "Ln", line_type, nan);
    // A sub-model without a value contributes nothing.
    Element& sub = add(top, "S", submodel_type);
    sub.has_value = false;
    Element& zs = add_z(&sub, "zs", 0);
    add_on(&sub, "Ls", line_type, zs);
    add(&sub, "Ps", point_type);
    add(&sub, "Ts", text_type).special = 6;
    EXPECT_EQ(draw(), "Ly *Ts");
    double level = 0;
    EXPECT_FALSE(sortz_z_level(model, handle(&hidden), &level));
    ASSERT_TRUE(sortz_z_level(model, handle(&later), &level));
    EXPECT_EQ(level, 7.0);
}

TEST_F(V3Sortz, ASelectionDrawsItsElementsAndItsSubmodels)
{
    build_small_model();
    Element* top = model.top;
    Element* z2 = top->members[0];
    add_on(top, "L2b", line_type, *z2);  // on a selected element's level, not selected
    auto find = [&](const std::string& name) {
        return handle(&*std::find_if(elements.begin(), elements.end(), [&](const Element& e) { return e.name == name; }));
    };
    const std::vector<v3_element*> selection = {find("L2"), find("S"), find("P"), find("Q"), find("L3")};
    EXPECT_EQ(draw(&selection), "S1 L2 L3 *Q SP P Q");
    sortz_reverse() = true;
    EXPECT_EQ(draw(&selection), "SP Q P *Q L3 L2 S1");
}

TEST_F(V3Sortz, ACallFromTheDrawingFunctionDrawsNothing)
{
    build_small_model();
    int nested = 0;
    int drawn = 0;
    ASSERT_TRUE(sortz_draw_model(model, handle(model.top), nullptr, {line_type}, [&](v3_element*) {
        ++drawn;
        if (!sortz_draw_model(model, handle(model.top), nullptr, {line_type}, [&](v3_element*) { ++nested; })) {
            --nested;
        }
    }));
    // The requested types choose the plain elements only: the tree (seven)
    // and the special phase (two) draw theirs.
    EXPECT_EQ(drawn, 9);
    EXPECT_EQ(nested, -9);
}

}  // namespace
