// The table "d2 functions": its 67 entries in their order, registered once,
// and the argument error of its functions in batch and interactive runs.

#include "v2uru_script/v2uru_script.h"

#include "kex/kex_error.h"
#include "kex/kex_system_types.h"
#include "kex/kex_types.h"
#include "runtime/fut.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Walks the table up to the entry whose name is null, which ends it, so no count is needed. The
// pointer answered points into the table itself; an unknown name gives nullptr, which error_of()
// turns into the text "<no entry>".
const kex_func_rec* entry(const char* name)
{
    for (const kex_func_rec* e = v2uru_d2_functions(); e->name != nullptr; ++e)
        if (std::strcmp(e->name, name) == 0)
            return e;
    return nullptr;
}

// Calls the entry as the interpreter does and answers the error raised
// (the interpreter puts a blank after the text).
std::string error_of(const char* name, std::vector<Kex_symbol_rec> args)
{
    const kex_func_rec* e = entry(name);
    if (e == nullptr)
        return "<no entry>";
    // An error left by an earlier call would otherwise sit at position 0 and be taken for this
    // one's.
    kex_clear_error_queue();
    Kex_symbol_rec self;
    self.set_object(&kex_standard_function_type, const_cast<kex_func_rec*>(e));
    Kex_symbol_rec result;
    e->interpr(&self, args.data(), static_cast<int>(args.size()), &result);
    // With nothing queued the text stays empty, which is how the logo_button check tells that no
    // error was raised.
    const std::string text = kex_error_queue_length() > 0 ? kex_error_queue_text(0) : "";
    EXPECT_EQ(result.type(), symbol_invalid) << name;
    return text;
}

}  // namespace

TEST(Afi_table, HoldsTheSixtySevenFunctionsInTheirOrder)
{
    const std::vector<std::string> order = {
        "read_textblock", "world_to_screen", "world_from_screen", "trans_to_world", "trans_from_world",
        "trans_world_to_world", "popup_degree", "search_point", "color", "color_layer", "drawing_attributes",
        "draw_line", "draw_circle", "draw_rectangle", "inrect_duplicatecopy", "inrect_separate", "inrect_cut",
        "inrect_copy", "inrect_mirror", "inrect_co_table", "output_savesection", "scetch_makecont",
        "scetch_makeplane", "length_distmeasl", "circle_arconcircleangles", "spline_periodic_urbs",
        "spline_nonper_urbs", "drawing_raster", "drawing_drawconstruction", "drawing_point_or_slash",
        "posmeas_length", "measure_pointpointhor", "measure_pointpointvert", "measure_pointpoint",
        "measure_plc1plc2", "measure_radiusofsect", "measure_diamofcircle", "measure_angle2lines",
        "measure_angle3points", "measure_anglesector", "measure_arclength", "measure_chain", "scetch_online",
        "scetch_parallel", "scetch_chain", "measure_cotab", "optional_test", "optional_digits", "optional_posmeas",
        "symbol_comment", "symbol_form", "symbol_reference", "symbol_raw", "symbol_cone", "symbol_section",
        "symbol_weld", "symbol_spanner", "symbol_balloon", "symbol_balcopy", "posmeas_baly", "posmeas_balx",
        "rawval_xvalue", "rawval_x1x2value", "rawval_valdummy", "viewport_abs", "write_name", "logo_button"};
    std::vector<std::string> names;
    const kex_func_rec* e = v2uru_d2_functions();
    // Declared outside the loop because e is still needed afterwards: it then stands on the
    // closing entry, whose interpr has to be null like its name.
    for (; e->name != nullptr; ++e) {
        names.push_back(e->name);
        EXPECT_NE(e->interpr, nullptr) << e->name;
    }
    EXPECT_EQ(e->interpr, nullptr);
    // Comparing whole lists catches a missing, added, doubled or moved entry. A function added to
    // the table needs its name at the same place in `order`.
    EXPECT_EQ(names, order);
}

TEST(Afi_table, AWrongCountIsErrorNineHundredNinetyNineAndInteractiveRunsBreakTheLine)
{
    // fut_batch is a global, so its value is put back for the tests that follow. The checks in
    // between are EXPECT, which carry on after a mismatch, so the restoring line is still reached.
    const bool batch = fut_batch;
    fut_batch = true;
    EXPECT_EQ(error_of("symbol_reference", std::vector<Kex_symbol_rec>(3)),
              "Function symbol_reference : wrong argument(s): ( number of arguments must be 4 or 8 ) expected. ");
    fut_batch = false;
    // Outside batch mode a blank and a newline follow the colon; the rest of the text is the same.
    // Five arguments, like the three above, are neither 4 nor 8.
    EXPECT_EQ(error_of("symbol_reference", std::vector<Kex_symbol_rec>(5)),
              "Function symbol_reference :  \nwrong argument(s): ( number of arguments must be 4 or 8 ) expected. ");
    // Ten arguments fit neither syntax: the old one names nine, the new one twelve, with font,
    // italic and prop put in before h.
    EXPECT_EQ(error_of("measure_arclength", std::vector<Kex_symbol_rec>(10)),
              "Function measure_arclength :  \nwrong argument(s): ( old syntax : "
              "(control,pre,post,comment,h,dm,short,c,pos)\nor to use new syntax : "
              "(control,pre,post,comment,font,italic,prop,h,dm,short,c,pos) ) expected. ");
    fut_batch = batch;
    // The logo button takes anything and answers nothing.
    EXPECT_EQ(error_of("logo_button", std::vector<Kex_symbol_rec>(2)), "");
}
