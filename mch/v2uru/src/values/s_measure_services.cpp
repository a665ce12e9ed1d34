/*
 * Provides access to the measure services through an interface slot, together with the behaviour
 * of the base class for operations an installed object does not override. The getter and the
 * install function work on the same slot, so a call reaches whatever object the slot holds at that
 * time. The base versions of the builders and witness line operations report an error and return
 * false, while the text queries fail silently and the coordinate conversion hands back its input.
 */
#include "v2uru_values/s_measure_services.h"
#include "v2uru_values/s_textfile_form.h"

#include "runtime/mes.h"

#include <string>

namespace {
constexpr Zor_interface_declaration declarations[] = {zor_declaration<V2uru_measure_services>(),
                                                      zor_declaration<V2uru_textfile_form_interface>()};

// Returns false in every case, so that a method can report and fail in one statement. The argument
// is put into the sentence: "builders" gives "the builders of dimensions are not available".
bool not_available(const char* what)
{
    mes_report_error(nullptr, 0, MES_ERROR,
                     (std::string("ERROR: V2uru_measure_rec - the ") + what + " of dimensions are not available")
                         .c_str());
    return false;
}
}  // namespace

std::span<const Zor_interface_declaration> v2uru_values_interfaces()
{
    // The span refers to an array with static storage, so it stays valid after the return.
    return declarations;
}

V2uru_measure_services& v2uru_measure_services()
{
    return zor_interface_slot<V2uru_measure_services>().get();
}

V2uru_measure_services* v2uru_install_measure_services(V2uru_measure_services* services, const char* owner)
{
    return zor_interface_slot<V2uru_measure_services>().install(services, owner);
}

bool V2uru_measure_services::build_plc1plc2(V2uru_measure_rec&, const GDGVector&, const GDGVector&, const posmeas_rec&)
{
    return not_available("builders");
}

bool V2uru_measure_services::build_diameter(V2uru_measure_rec&, const GDGArc&, const posmeas_rec&)
{
    return not_available("builders");
}

bool V2uru_measure_services::build_radius(V2uru_measure_rec&, const GDGArc&, const posmeas_rec&, bool)
{
    return not_available("builders");
}

bool V2uru_measure_services::build_angle3points(V2uru_measure_rec&, const GDGVector&, const GDGVector&,
                                                const GDGVector&, const posmeas_rec&, bool)
{
    return not_available("builders");
}

bool V2uru_measure_services::build_angle2lines(V2uru_measure_rec&, const GDGLine&, const GDGLine&, bool, bool,
                                               const posmeas_rec&, bool)
{
    return not_available("builders");
}

bool V2uru_measure_services::build_arc(V2uru_measure_rec&, const GDGArc&, const posmeas_rec&, bool)
{
    return not_available("builders");
}

bool V2uru_measure_services::bend_witness_line(V2uru_measure_rec&, int, double, double, double)
{
    return not_available("witness line operations");
}

bool V2uru_measure_services::clip_witness_line(V2uru_measure_rec&, int, double, double)
{
    return not_available("witness line operations");
}

bool V2uru_measure_services::text_outside(const V2uru_measure_rec&, bool*)
{
    // Fails without a message and without writing through the pointer, so the caller must have its
    // own value ready.
    return false;
}

bool V2uru_measure_services::text_width(const V2uru_measure_rec&, double*)
{
    return false;
}

GDGVector V2uru_measure_services::world_to_local(const V2uru_measure_rec&, const GDGVector& position)
{
    // Without a conversion, world and local coordinates are treated as the same.
    return position;
}
