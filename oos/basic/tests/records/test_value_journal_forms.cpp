// The journal's text of the view values: schema nodes by their paths, model
// objects by their variables, and a value without a script form keeping its
// argument's place, so that no argument of a journalled statement is empty.

#include "rec_fixture.h"

#include "basic_core/v_view_rec.h"
#include "basic_records/v_vptype_rec.h"
#include "basic_records/v_zor_window_ref.h"
#include "basic_schema/basic_nodes_viewports.h"

#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "kex/kex_textline.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Gathers the printed pieces in out, in the order they arrive. The text counts as complete only
// after flush_all, so out must not be read before that call.
struct Collect : Kex_textline {
    void print(const char* text, int length) override { out.append(text, static_cast<std::size_t>(length)); }
    std::string out;
};

// A refused write is recorded as a failure but does not stop the test. Whatever was collected is
// still returned, so the caller's own checks can show it.
std::string literal(Zor_value* value)
{
    Collect line;
    EXPECT_TRUE(dbm_write_value_literal(value, line));
    line.flush_all();
    return line.out;
}

// Every place between separators holds text.
bool has_empty_argument(const std::string& text)
{
    // Each pattern is a separator or bracket with nothing beside it: "f (, x)" is caught by "(,",
    // and "{a, , b}" by ", ,". An empty pair of braces matches none of them and passes. The search
    // does not know about quotes, so a string holding ", ," would count as a hit too.
    for (const char* empty : {", ,", "{,", ", }", ",}", "(,", ", )"})
        if (text.find(empty) != std::string::npos)
            return true;
    return text.empty();
}

class Value_journal_forms : public testing::Test {
protected:
    void SetUp() override
    {
        rec_register();
        model_ = dbm_new_model("journal", "", false, false, nullptr, nullptr);
        dbm_set_active_basket(model_->get_user_rec());
    }
    Zor_object* model_ = nullptr;
};

}  // namespace

TEST_F(Value_journal_forms, ViewValuesNameTheirNodesAndObjects)
{
    // The model's variable is asked for at run time and spliced into the expected fragments, so
    // the cases do not depend on the name it was given.
    const std::string model = dbm_object_variable(model_);
    // make builds the value only when its case runs, and holds lists fragments that must all occur
    // in the literal. Their order and the text around them are not checked.
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Zor_value>()> make;
        std::vector<std::string> holds;
    };
    const std::vector<Case> cases = {
        {"a 2D view with a hidden type",
         [&] {
             auto v = std::make_unique<Basic_view_rec>();
             v->init(model_, &n_basic_x_2d_viewport, nullptr);
             // Cleared after init, which fills the specification. With no method the type's entry
             // carries the string "hidden" where the 3D case below has a path starting with
             // application.o_user.vm_.
             v->vis_meth_spec->vis_method = nullptr;
             return std::unique_ptr<Zor_value>(std::move(v));
         },
         {", application.vp_x_2d_viewport, " + model + ", {{true, true, " + model + "}}, ",
          "{application.o_user, \"hidden\"}"}},
        {"a 3D view and its vis methods",
         [&] {
             auto v = std::make_unique<Basic_view_rec>();
             v->init(model_, &n_basic_x_3d_viewport, nullptr);
             return std::unique_ptr<Zor_value>(std::move(v));
         },
         {"application.vp_x_3d_viewport, ", "{application.o_user, application.o_user.vm_"}},
        {"a view without viewport type or model",
         [&] {
             auto v = std::make_unique<Basic_view_rec>();
             v->init(model_, &n_basic_x_2d_viewport, nullptr);
             // Both are removed after init so that the rest of the view stays filled. The fragment
             // expects two adjacent nothing words, one for each missing reference, and then the
             // next group.
             v->vp_type = nullptr;
             v->model = nullptr;
             return std::unique_ptr<Zor_value>(std::move(v));
         },
         {"}, nothing, nothing, {{"}},
        {"a viewport type",
         [] {
             auto t = std::make_unique<Basic_vptype_rec>();
             t->vptype = &n_basic_x_3d_viewport;
             return std::unique_ptr<Zor_value>(std::move(t));
         },
         {"application.vp_x_3d_viewport"}},
        {"no viewport type", [] { return std::unique_ptr<Zor_value>(std::make_unique<Basic_vptype_rec>()); },
         {"nothing"}},
    };
    // The value lives for one turn of the loop, and c.what names the failing case in the messages.
    for (const Case& c : cases) {
        std::unique_ptr<Zor_value> value = c.make();
        const std::string text = literal(value.get());
        EXPECT_FALSE(has_empty_argument(text)) << c.what << ": " << text;
        for (const std::string& part : c.holds)
            EXPECT_NE(text.find(part), std::string::npos) << c.what << ": " << part << " not in " << text;
    }
}

TEST_F(Value_journal_forms, AValueWithoutScriptFormKeepsItsArgumentsPlace)
{
    const std::string path = rec_write("j.kex", "");
    ASSERT_TRUE(dbm_open_protocol_file(path.c_str()));
    dbm_toggle_protocol(true);
    // Left without a window, so it has nothing to name and must appear as nothing.
    Basic_zor_window_ref window;
    Basic_vptype_rec type;
    type.vptype = &n_basic_x_2d_viewport;
    // Shared by both argument calls: the expected line has no separator before the first argument
    // and ", " before the second.
    zor_boolean first = true;
    dbm_protocol_text("f (");
    dbm_protocol_value_arg(&window, first);
    dbm_protocol_value_arg(&type, first);
    dbm_protocol_text(")\n");
    // The journal is closed before its file is read back, so the comparison sees the finished
    // text.
    ASSERT_TRUE(dbm_close_protocol());
    EXPECT_EQ(rec_file(path), "f (nothing, application.vp_x_2d_viewport)\n");
}
