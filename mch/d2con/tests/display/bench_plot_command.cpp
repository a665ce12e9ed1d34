/*
 * Runs the plot command without a user: makes the action, stores its parameters one by one, closes
 * it and takes the size of the file on disk as the result.
 */
#include "bench_plot_command.h"

#include "d2con_display/o_d2_viewport.h"

#include "basic_records/v_boolean.h"
#include "basic_records/v_dynstring.h"
#include "basic_records/v_filename.h"
#include "basic_records/v_selection_rec.h"
#include "d23bs_schema/d23bs_nodes_actions_output.h"
#include "d23bs_values/v_format_rec.h"
#include "d23bs_values/v_size_rec.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_action.h"
#include "dbm/zor_basket.h"

std::uintmax_t bench_plot_viewport(D2con_d2_viewport& vp, const std::filesystem::path& file)
{
    Zor_action* a = dbm_create_pseudo_interactive_action(dbm_get_active_basket(), &n_d23bs_output_plotscaled);
    if (a == nullptr)
        return 0;
    D23bs_size_rec size;
    size.set_code(13);  // A3 turned
    a->store_value_par(&size, &n_d23bs_output_plotscaled_size);
    Basic_selection_rec pick;
    // One selection holds both corners, press at (0, 0) and release at (1000, 1000), and is stored
    // unchanged for both corner parameters.
    pick.press = {0, 0, &vp};
    pick.release = {1000, 1000, &vp};
    a->store_value_par(&pick, &n_d23bs_output_plotscaled_leftup);
    a->store_value_par(&pick, &n_d23bs_output_plotscaled_rightbottom);
    D23bs_format_rec format;
    format.data = "postscript";
    a->store_value_par(&format, &n_d23bs_output_plotscaled_form);
    Basic_filename name;
    name.set_path(file.c_str());
    a->store_value_par(&name, &n_d23bs_output_plotscaled_name);
    Basic_boolean send;
    a->store_value_par(&send, &n_d23bs_output_plotscaled_sendit);
    Basic_dynstring words;
    a->store_value_par(&words, &n_d23bs_output_plotscaled_args);
    if (!a->close(true, true))
        return 0;
    // With an error code file_size doesn't throw when there is no file; it then returns the
    // largest uintmax_t, so ec must be tested before bytes is used.
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    return ec ? 0 : bytes;
}
