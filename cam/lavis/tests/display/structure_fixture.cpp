/*
 * Sets up a model, a view and a window for the structure tests and turns a window's tree into text
 * they can compare. Registration runs once per process, while each test gets its own model, view
 * and window. The modules are registered before the applications are initialised, and the model
 * exists before the view that shows it. View record and window refer to each other, so the
 * window's construction and destruction keep that link up to date.
 */
#include "structure_fixture.h"

#include "lavis_display/lavis_display.h"
#include "lavis_display/s_struct_feat.h"

#include "lavis_core/lavis_register.h"
#include "lavis_schema/lavis_nodes_viewports.h"
#include "lavis_tree/xb_info.h"
#include "lavis_tree/xb_node.h"
#include "lavis_tree/xb_viewport.h"

#include "basic_core/a_layer.h"
#include "basic_core/basic_register.h"
#include "basic_core/v_view_rec.h"
#include "basic_display/x_viewports.h"
#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_models.h"
#include "dbm/zor_application.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_hooks.h"
#include "file_io/fil_userdefs.h"
#include "runtime/fut.h"

namespace {

void register_once()
{
    // The initialiser of a static local runs once, so later tests skip the whole set-up.
    static const bool done = [] {
        basic_module_register();
        lavis_module_register();
        dbm_init_applications();
        Zor_applic_array& apps = glob_applic_array();
        for (int i = 0; i < apps.count(); ++i)
            if (apps[i] != nullptr)
                apps[i]->INIT();
        fut_batch = true;
        fil_connect_object_system();
        lavis_display_install();
        return true;
    }();
    (void)done;
}

std::string name_of(Zor_object* o)
{
    const char* n = o != nullptr ? o->get_name() : nullptr;
    return n != nullptr && *n != '\0' ? n : "-";
}

// Appends a node's children in pre-order and leaves out the node it was called with. For A holding
// C, next to B, the root gives "-/A A/C -/B ", with a space after each pair.
void walk(xb_node_class* node, std::string* text)
{
    for (xb_node_class* c = node->first_child(); c != nullptr; c = c->next_sibling()) {
        *text += name_of(Lavis_struct_feat::object_of(node)) + "/" + name_of(Lavis_struct_feat::object_of(c)) + " ";
        walk(c, text);
    }
}

}  // namespace

Shown_structure::Shown_structure(Basic_view* view, double width, double height)
    : Lavis_structure(nullptr, "Lavis_structure", false, &n_lavis_structure, false, 0, false, 0, false, width,
                      false, height)
{
    corresponding_view = view;
    set_view_size(width, height);
    if (view != nullptr)
        view->record()->window = this;
    // What the view shows in this viewport, as a window made for it gets.
    basic_apply_view_to_viewport(this);
}

// The link is cleared only if it still points here: another window made later for the same view
// has replaced it with its own.
Shown_structure::~Shown_structure()
{
    if (corresponding_view != nullptr && corresponding_view->record() != nullptr &&
        corresponding_view->record()->window == this)
        corresponding_view->record()->window = nullptr;
}

void StructureFixture::SetUp()
{
    register_once();
    fil_set_build_date("100824");
    model_ = dbm_new_model("m", "", true, false, nullptr, nullptr);
    // A failed assertion leaves SetUp() at once, before the null model would be used.
    ASSERT_NE(model_, nullptr);
    dbm_set_active_basket(model_->get_user_rec());
    view_ = structure_view(model_);
    window_ = std::make_unique<Shown_structure>(view_, 400, 300);
}

// The window's destructor reaches into the view's record, so the window goes while the view is
// still there.
void StructureFixture::TearDown() { window_.reset(); }

// Without a basket the object goes into the model's own one. It is closed before it is returned,
// so tests get a finished object.
Zor_object* StructureFixture::user(const char* name, Zor_basket_rec* in)
{
    Zor_object* u = dbm_create_object(in != nullptr ? in : model_->get_user_rec(), &n_basic_user);
    EXPECT_TRUE(basic_layer_create_execute(u, name, false));
    u->close(false, true);
    return u;
}

Basic_view* StructureFixture::structure_view(Zor_object* model)
{
    auto* view = dynamic_cast<Basic_view*>(dbm_create_object(model->get_user_rec(), &n_basic_view));
    EXPECT_NE(view, nullptr);
    view->record()->init(model, &n_lavis_structure, view);
    view->set_evaluated_in_basket();
    view->set_name("structure view", false);
    return view;
}

std::string tree_text(Lavis_structure* window)
{
    std::string text;
    walk(window->tree()->get_root(), &text);
    return text;
}
