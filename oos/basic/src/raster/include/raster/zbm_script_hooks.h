#pragma once

// What the script view of images and "the_bitmap_functions" need from the
// widget layer, which sits above the images: the image carried by a
// widget's script value and the drawing of image files into widgets. The
// layer installs both when it registers itself; until then no object value
// carries an image and "bitmap_draw" refuses with its syntax message.

#include "kex/kex.h"

class Zor_bitmap;

// The image of a script value that is an image widget, or null.
using Zbm_image_of_value = const Zor_bitmap* (*)(const Kex_symbol_rec* value);
void zbm_install_image_of_value(Zbm_image_of_value lookup);
const Zor_bitmap* zbm_image_of_value(const Kex_symbol_rec* value);

// The built-in behind "bitmap_draw".
void zbm_install_bitmap_draw(Kex_builtin_function function);
