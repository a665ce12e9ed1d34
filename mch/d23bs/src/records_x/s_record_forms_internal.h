#pragma once

// The parts of the records, each under the parent with the confirm button.

#include <X11/Intrinsic.h>

#include <cstdint>

class D23bs_att_list;
class D23bs_database_rec;
class D23bs_digits_rec;
class D23bs_fillstyle_rec;
class D23bs_size_rec;
class D23bs_font_rec;
class D23bs_format_rec;
class D23bs_styletype_rec;
class D23bs_tablelist;
class D23bs_tab_instance_rec;

Widget d23bs_digits_form(D23bs_digits_rec* value, Widget parent, Widget confirm);
Widget d23bs_fillstyle_form(D23bs_fillstyle_rec* value, Widget parent, Widget confirm);
Widget d23bs_size_form(D23bs_size_rec* value, Widget parent, Widget confirm);
Widget d23bs_font_form(D23bs_font_rec* value, Widget parent, Widget confirm);
Widget d23bs_format_form(D23bs_format_rec* value, Widget parent, Widget confirm);
Widget d23bs_att_list_form(D23bs_att_list* value, Widget parent, Widget confirm);
Widget d23bs_styletype_form(D23bs_styletype_rec* value, Widget parent, Widget confirm);
Widget d23bs_database_form(D23bs_database_rec* value, Widget parent, Widget confirm);
Widget d23bs_tablelist_form(D23bs_tablelist* value, Widget parent, Widget confirm);
Widget d23bs_tab_instance_form(D23bs_tab_instance_rec* value, Widget parent, Widget confirm);

// The schema indexes of the module's parameters named "att", which an
// object is asked for the attribute names it offers.
extern const int32_t att_parameter_indexes[4];
