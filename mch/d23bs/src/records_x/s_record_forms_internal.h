#pragma once

// The parts of the records, each under the parent with the confirm button.

#include <X11/Intrinsic.h>

class D23bs_digits_rec;
class D23bs_fillstyle_rec;
class D23bs_font_rec;
class D23bs_format_rec;

Widget d23bs_digits_form(D23bs_digits_rec* value, Widget parent, Widget confirm);
Widget d23bs_fillstyle_form(D23bs_fillstyle_rec* value, Widget parent, Widget confirm);
Widget d23bs_font_form(D23bs_font_rec* value, Widget parent, Widget confirm);
Widget d23bs_format_form(D23bs_format_rec* value, Widget parent, Widget confirm);
