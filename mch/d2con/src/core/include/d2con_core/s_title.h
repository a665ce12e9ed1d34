#pragma once

// The program's title while the 2D construction module is the top module:
// " VORLIN Tarsel 2008 [" platform " " yymmdd "]  ". The platform is the
// system name the program was built on, a trailing "_GNU" or "_gnu"
// dropped, cut at its first blank and to nine characters; the date is the
// six digits of the build (year, month, day).

#include <string>

inline constexpr const char* d2con_product_title = " VORLIN Tarsel 2008 ";
inline constexpr const char* d2con_application_name = "VORLIN Tarsel";
// The title buffer holds 63 characters; a longer title is cut there.
inline constexpr std::size_t d2con_title_capacity = 63;

std::string d2con_platform_name(const char* system_name);
std::string d2con_make_title(const char* system_name, const char* yymmdd);
// The title of this build, from the model file's build identification
// (the platform left-aligned in nine characters, then the date).
std::string d2con_build_title();
