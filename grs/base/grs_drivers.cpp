/*
 * Calls the set-up function of each output driver in a fixed order, so one call prepares them all.
 */
#include "grs/grs_drivers.h"

#include "grs/grs_cgm.h"
#include "grs/grs_drawfull.h"
#include "grs/grs_hpgl.h"
#include "grs/grs_kex.h"
#include "grs/grs_mokrapff.h"
#include "grs/grs_postscript.h"

void grs_register_drivers()
{
    grs_kex_device();
    grs_drawfull_device();
    grs_box_device();
    grs_postscript_devices();
    grs_hpgl_devices();
    grs_cgm_device();
    grs_picture_file_device();
}
