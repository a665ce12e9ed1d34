#pragma once

// A column window without display that records what it is asked to draw,
// and the fixture that builds the browser schema (bro_schema.h) per test.

// GoogleTest before the X headers, whose macros (None, Bool) it cannot take.
#include <gtest/gtest.h>

#include "bro_schema.h"

#include "frame/zor_column_window.h"

#include <string>
#include <vector>

// Records every cell drawn: "name" or "name+second".
class Recording_column : public Zor_column_window {
public:
    Recording_column();
    void draw_cell_text(int appl, int index, const char* name, int pos) override;
    void draw_cell_icon_text(int appl, int index, const char* name, int pos, int appl_with, int index_with,
                             const char* name_with) override;

    // Sets the contents and runs the draw routine (a window without display
    // does not redraw by itself).
    void show(const zor_column_method_rec& method, void* nodes);
    // The drawn cells, blank separated, hatched cells marked with "#".
    std::string cells() const;
    // The name of what each position decodes to ("-" for nothing).
    std::string decoded();

    std::vector<std::string> drawn;
};

class Browser_test : public ::testing::Test {
protected:
    void SetUp() override { bro_build_schema(); }
    void TearDown() override { bro_free_schema(); }
};
