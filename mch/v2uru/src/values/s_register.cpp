#include "v2uru_values/s_register.h"

#include "v2uru_values/v_balloon_records.h"
#include "v2uru_values/v_command_records.h"
#include "v2uru_values/v_control_rec.h"
#include "v2uru_values/v_cotabcontrol_rec.h"
#include "v2uru_values/v_fork_rec.h"
#include "v2uru_values/v_measure_rec.h"
#include "v2uru_values/v_position_records.h"
#include "v2uru_values/v_symbol_rec.h"
#include "v2uru_values/v_text_rec.h"
#include "v2uru_values/v_text_values.h"

#include "runtime/zor_version.h"

void v2uru_register_records()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // In the order of the module's value nodes.
    V2uru_measure_rec::register_class();
    V2uru_control_rec::register_class();
    V2uru_cotabcontrol_rec::register_class();
    V2uru_posttext_rec::register_class();
    V2uru_posmeas_rec::register_class();
    V2uru_posball_rec::register_class();
    V2uru_symbol_rec::register_class();
    V2uru_rawval_rec::register_class();
    V2uru_text_rec::register_class();
    V2uru_textfile::register_class();
    V2uru_obj_par_obj_rec::register_class();
    V2uru_balloondisp_rec::register_class();
    V2uru_balloonattrib_rec::register_class();
    V2uru_fork_rec::register_class();
    V2uru_nc_rec::register_class();
    V2uru_textproperty::register_class();
    static const Zor_version stamp("mch/v2uru/src/s_register", __DATE__, __TIME__);
}
