#pragma once

// The structure view in a process without a display: the modules "basic"
// and the structure view registered and initialised, the structure view's
// display side installed, a model with user objects, a view of the
// structure viewport type and a structure window without an X window that
// shows it.

// GoogleTest before Xlib: Xlib defines None and Bool.
#include <gtest/gtest.h>

#include "lavis_display/o_structure.h"

#include "basic_core/o_view.h"

#include <memory>
#include <string>

// A structure window of a drawing area of the given size that shows the
// view from its construction on.
class Shown_structure : public Lavis_structure {
public:
    Shown_structure(Basic_view* view, double width, double height);
    ~Shown_structure() override;
};

class StructureFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A user object named so (a layer unless `closed`), in the basket.
    Zor_object* user(const char* name, Zor_basket_rec* in = nullptr);
    // A view of the model of the structure viewport type.
    Basic_view* structure_view(Zor_object* model);
    Zor_object* model_ = nullptr;
    Basic_view* view_ = nullptr;
    std::unique_ptr<Shown_structure> window_;
};

// The objects of the tree's elements in pre-order, each as "parent/name"
// (the parent's name, or "-" at the top).
std::string tree_text(Lavis_structure* window);
