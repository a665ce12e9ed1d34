// Names for the elements in a rectangle: a name symbol beside each point,
// line, circle and ellipse of the group, at the offset its kind asks for;
// an element without a name is named by its kind and number, or by the
// name the user gives (none in batch or when the question is cancelled).

#include "v2c_fixture.h"

#include "v2uru_core/s_name_prompt.h"
#include "v2uru_core/v2uru_classes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_inrect.h"
#include "v2uru_schema/v2uru_nodes_actions_symbol.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_group_rec.h"
#include "basic_schema/basic_nodes_values.h"
#include "d23bs_core/o_wcoord.h"
#include "d2con_core/o_circle.h"
#include "d2con_core/o_line.h"
#include "d2con_core/o_point.h"
#include "d2con_core/o_world.h"
#include "d2con_core/s_globals.h"
#include "d2con_schema/d2con_nodes_objects.h"

#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The answers a user gives, one a question; an empty answer cancels.
class Answers : public V2uru_name_prompt {
public:
    explicit Answers(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    bool ask(Zor_object* object, std::string& name) override
    {
        asked.push_back(object);
        if (next_ >= answers_.size() || answers_[next_].empty()) {
            ++next_;
            return false;
        }
        name = answers_[next_++];
        return true;
    }
    std::vector<Zor_object*> asked;

private:
    std::vector<std::string> answers_;
    std::size_t next_ = 0;
};

class V2uru_inrect_givename : public V2c_model {
protected:
    void TearDown() override { v2uru_install_name_prompt(nullptr, "test"); }

    template <class T>
    T* made(zor_node_rec* type)
    {
        auto* o = dynamic_cast<T*>(dbm_create_object(basket(), type));
        return o;
    }
    Zor_object* point(double x, double y)
    {
        auto* p = made<D2con_point>(&n_d2con_point);
        p->record()->set_point({x, y, 0});
        p->record()->world = d2con_get_first_world();
        p->close(true, true);
        return p;
    }
    Zor_object* line(GDGVector a, GDGVector b)
    {
        auto* l = made<D2con_line>(&n_d2con_line);
        l->record()->set_two_points(a, b);
        l->record()->world = d2con_get_first_world();
        l->close(true, true);
        return l;
    }
    Zor_object* circle(double r)
    {
        auto* c = made<D2con_circle>(&n_d2con_circle);
        c->record()->set({0, 0, 0}, r, 0, 0, 6.283185307179586);
        c->record()->world = d2con_get_first_world();
        c->close(true, true);
        return c;
    }
    // Runs the command over the objects; what EXECUTE answered.
    bool give_names(const std::vector<Zor_object*>& objects, bool generate)
    {
        Zor_action* a = dbm_prepare_action(basket(), &n_v2uru_inrect_givename, 0, true, nullptr, false);
        EXPECT_NE(a, nullptr);
        if (a == nullptr)
            return false;
        a->build_par_list();
        auto* flag = static_cast<Basic_boolean*>(dbm_new_value(&n_basic_boolean));
        flag->data = generate;
        Zor_par* g = a->find_par(&n_v2uru_inrect_givename_generate);
        g->set_content(flag);
        g->set_value_set(true);
        EXPECT_TRUE(a->find_par(&n_v2uru_inrect_givename_scale)->set_object(length(3.5)));
        auto* group = static_cast<Basic_group_rec*>(dbm_new_value(&n_basic_group_rec));
        for (Zor_object* o : objects)
            group->store_object(o);
        Zor_par* list = a->find_par(&n_v2uru_inrect_givename_elem_list);
        list->set_content(group);
        list->set_value_set(true);
        zor_boolean ok = true;
        a->EXECUTE(ok);
        return ok;
    }
};

// The name symbols placed (and made) on the element, by their offsets.
std::vector<GDGVector> symbol_offsets(Zor_object* element)
{
    std::vector<Zor_object*> members;
    element->traverse_family(
            false, false, true,
            [](Zor_object* member, void* data) {
                Zor_action* creator = member != nullptr ? member->get_is_created_by() : nullptr;
                if (creator != nullptr && creator->get_node() == &n_v2uru_symbol_name && member->evaluated_on())
                    static_cast<std::vector<Zor_object*>*>(data)->push_back(member);
            },
            &members);
    std::vector<GDGVector> offsets;
    for (Zor_object* symbol : members) {
        auto* p = dynamic_cast<D23bs_wcoord*>(symbol->get_is_created_by()->select_obj_par(&n_v2uru_symbol_name_p));
        if (p != nullptr)
            offsets.push_back(p->record()->get_coord());
    }
    return offsets;
}

void expect_one_offset(Zor_object* element, double x, double y)
{
    const std::vector<GDGVector> offsets = symbol_offsets(element);
    ASSERT_EQ(offsets.size(), 1u) << element->get_main_type()->name;
    EXPECT_NEAR(offsets[0].x, x, 1e-9);
    EXPECT_NEAR(offsets[0].y, y, 1e-9);
}

std::string number_name(const char* prefix, Zor_object* o)
{
    return prefix + std::to_string(o->get_unique_nr() & 0xffffu);
}

TEST_F(V2uru_inrect_givename, MadeNamesGoToTheUnnamedAndEveryElementGetsItsSymbol)
{
    Zor_object* top = point(5, 5);
    top->set_name("top");
    Zor_object* edge = line({0, 0, 0}, {40, 0, 0});
    Zor_object* hole = circle(5);
    // Not an element that takes a name symbol.
    Zor_object* other = length(2);
    ASSERT_FALSE(other->get_flag(flag_name));
    ASSERT_TRUE(give_names({top, edge, hole, other}, true));
    EXPECT_STREQ(top->get_name(), "top");
    EXPECT_EQ(std::string(edge->get_name()), number_name("l", edge));
    EXPECT_EQ(std::string(hole->get_name()), number_name("c", hole));
    expect_one_offset(top, 0, 10);
    // Beside the line, square to it; off a full circle along the diagonal.
    const GDGVector side = GDGVector{10, 0, 0}.orthogonal();
    expect_one_offset(edge, side.x, side.y);
    expect_one_offset(hole, 10 + 5 / std::sqrt(2.0), 10 + 5 / std::sqrt(2.0));
    EXPECT_TRUE(symbol_offsets(other).empty());
    EXPECT_FALSE(other->get_flag(flag_name));
}

TEST_F(V2uru_inrect_givename, WithoutMadeNamesTheUserIsAskedForEachUnnamedElement)
{
    Zor_object* named = point(1, 1);
    named->set_name("kept");
    Zor_object* first = point(2, 2);
    Zor_object* second = point(3, 3);
    Answers answers({"corner", ""});
    v2uru_install_name_prompt(&answers, "test");
    ASSERT_TRUE(give_names({named, first, second}, false));
    // The named point is not asked about; a cancelled question leaves the
    // point without a name, and the symbol is placed all the same.
    EXPECT_EQ(answers.asked, (std::vector<Zor_object*>{first, second}));
    EXPECT_STREQ(first->get_name(), "corner");
    EXPECT_FALSE(second->get_flag(flag_name));
    for (Zor_object* o : {named, first, second})
        EXPECT_EQ(symbol_offsets(o).size(), 1u);
}

}  // namespace
