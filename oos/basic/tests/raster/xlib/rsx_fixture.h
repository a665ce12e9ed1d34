#pragma once

#include <gtest/gtest.h>

#include "gui_harness.h"

#include "raster/zbm_display.h"
#include "raster_x/zbx_ximage.h"

#include "frame/zor_color.h"

#include <memory>
#include <string>

// A test on one of the test X servers (the parameter is its depth): the
// frame's default display and colour table are set, the raster images'
// display services installed, and a mapped window of 100 x 80 is ready.
class Rsx_display : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override;
    void TearDown() override;
    // A mapped top-level window, filled with a pixel.
    Window make_window(int w, int h, unsigned long fill);
    // The window as another client sees it.
    gui::Image screen(Window window);

    std::string name_;
    Display* d_ = nullptr;
    std::unique_ptr<Zor_colortable> table_;
    Window window_ = 0;
};

// The colour of a pixel of a screenshot as 0xRRGGBB.
unsigned rsx_rgb(const gui::Image& shot, int x, int y);
// The colour of an image pixel as 0xRRGGBB (through its colour map).
unsigned rsx_rgb(const Zor_bitmap& image, int x, int y);

std::string rsx_depth_name(const ::testing::TestParamInfo<int>& info);
