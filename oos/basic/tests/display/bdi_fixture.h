#pragma once

// The real module with its display side installed, viewports without a
// display that count as drawable, and the recording test type "dot" of the
// core's tests.

// Before the X headers, which define None.
#include <gtest/gtest.h>

#include "../core/bas_display.h"
#include "../core/bas_fixture.h"

#include "basic_core/o_group.h"
#include "basic_display/basic_display.h"
#include "basic_schema/basic_nodes_tree.h"

#include "dbm/zor_object.h"
#include "runtime/mes.h"

#include <memory>
#include <string>
#include <vector>

// A 2D viewport without widgets whose graphics count as ready and that
// counts as viewable; its size is given.
class Bdi_viewport : public Basic_x_2d_viewport {
public:
    Bdi_viewport(double w, double h, bool mono = false);
    zor_boolean is_viewable() const override { return viewable; }
    bool viewable = true;
};

// The viewport windows open now, in number order.
std::vector<Zor_viewport_window*> bdi_open_viewports();

// Messages reported, as "number text".
std::vector<std::string>& bdi_reported();

class Bdi_test : public ::testing::Test {
protected:
    // The models the case made go after its TearDown (and its subclass's,
    // which may close windows showing them), before the dots' type does:
    // the cases after it traverse every model.
    ~Bdi_test() override;
    void SetUp() override;
    void TearDown() override;
    Bdi_viewport* open(double w = 400, double h = 300, bool mono = false);
    Zor_basket_rec* basket() const { return model_->get_user_rec(); }
    // A dot of the model, drawn the first time through the strategy.
    Zor_object* created_dot(const char* name);

    Bas_dots dots_;
    Zor_object* model_ = nullptr;
    std::vector<std::unique_ptr<Bdi_viewport>> viewports_;
    void* reason_ = nullptr;
    void** data_ = &reason_;

private:
    message_visualiser saved_ = nullptr;
    std::vector<Zor_object*> models_before_;
};
