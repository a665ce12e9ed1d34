/*
 * Maps a geometry check's result code to a numbered message, reports it as a warning and tells the
 * caller whether the check passed.
 */
#include "d2con_core/s_geometry_check.h"

#include "d2con_core/s_application.h"

#include "runtime/mes.h"

D2con_geometry_message d2con_geometry_check_message(int32_t code)
{
    // Only the low 16 bits count: 65536 passes as 0, while -1 becomes 65535 and takes the default.
    switch (static_cast<uint16_t>(code)) {
    case 0:
        return {0, nullptr};
    case 1:
        return {21, "2 Points are the same"};
    case 2:
        return {23, "Length of an axis of the ellips would be zero"};
    case 3:
        return {24, "Length of axis not valid"};
    case 4:
        return {41, "Ellips becomes too flat"};
    default:
        return {1, "A parameter couldn't be evaluated"};
    }
}

zor_boolean d2con_report_geometry_check(int32_t code)
{
    const D2con_geometry_message message = d2con_geometry_check_message(code);
    // Null text alone marks success, so a failure case without text would pass unreported.
    if (message.text == nullptr)
        return true;
    mes_report_error(d2con_application(), message.number, MES_WARNING, message.text);
    return false;
}
