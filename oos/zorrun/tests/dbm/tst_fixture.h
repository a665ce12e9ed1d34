#pragma once

// A fresh model of the test schema for every test, and short ways to build
// constructions in it.

#include "tst_schema.h"

#include "dbm/dbm_hooks.h"
#include "dbm/dbm_journal.h"
#include "dbm/dbm_models.h"
#include "dbm/dbm_optional.h"
#include "runtime/mes_print.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

// A display installed for a case: the one before is put back however the
// case ends (a failed assertion returns early, and a display left installed
// would outlive its frame).
class Tst_installed_display {
public:
    explicit Tst_installed_display(Dbm_display_interface* display) : saved_(dbm_install_display(display, "test")) {}
    ~Tst_installed_display() { dbm_install_display(saved_, "test"); }
    Tst_installed_display(const Tst_installed_display&) = delete;
    Tst_installed_display& operator=(const Tst_installed_display&) = delete;

private:
    Dbm_display_interface* saved_;
};

class Dbm_test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Zor_basket_rec* basket() const { return model_->get_user_rec(); }

    // An action of a node with its value parameters set, closed; none when
    // the close failed (the open action is then freed).
    Zor_action* run(zor_node_rec* action_node, std::initializer_list<std::pair<const char*, double>> values,
                    std::initializer_list<std::pair<const char*, Zor_object*>> objects = {},
                    zor_boolean force = false);
    Zor_object* xy(double x, double y);
    Zor_object* offset(Zor_object* p, double d);
    // `base` and `length` offsets of one, each of the one before.
    std::vector<Zor_object*> chain_of_offsets(Zor_object* base, int length);
    Zor_action* shift(Zor_object* p, double dx);
    Zor_object* mid(std::initializer_list<Zor_object*> points);

    static void set_real(Zor_action* action, const char* par, double value);
    // The first point of a chain moved to x and its family marked; with
    // `forget` the kept order of the chain's end forgotten as well.
    static void move_chain_base(const std::vector<Zor_object*>& chain, double x, bool forget);
    // Writes a value parameter of a closed action in place, as a drag
    // does: the graph stays.
    static void write_in_place(Zor_action* action, const char* par, double value);
    // Changes a value parameter of a closed action and works off the
    // consequences as an edit does: invalidate the family, evaluate it again.
    static void edit(Zor_action* action, const char* par, double value);
    static double x_of(Zor_object* object);

    // The journal of this test: opened on a file in the scratch directory,
    // read back as text.
    void open_journal();
    std::string journal_text();

    Zor_object* model_ = nullptr;
    std::string journal_path_;
};

// A layer object named `name` with a basket of its own, closed in `in`.
Zor_object* tst_make_layer(Zor_basket_rec* in, const char* name);
