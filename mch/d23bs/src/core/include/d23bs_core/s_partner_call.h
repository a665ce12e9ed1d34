#pragma once

// A call of the partner program: the letter "f" or "F", a call number and
// words separated by blanks; the answer is a one-line result text.
//
//   f0 ... f11, f14 NAME ARGS  run "#/d23bs/kex/NAME.kex" with the argument
//                              list NAME ARGS ("0: NAME executed\n", or
//                              "1: NAME not executed ...\n" with the reason)
//   f99 FILE ARGS              run the KEX file FILE ("#", "~" and "+"
//                              expanded) with the argument list FILE ARGS;
//                              the answers say "f99" in place of the name
//   fN (other)                 "1: Function fN not defined for the
//                              tarsel-ppsi connection\n"
//   anything else              "1: Function not recognized"
//
// A partner may name only programs the installation or the user put in
// place: a NAME holding a "/" or a "\\" (which file names read as "/") is
// not run ("1: NAME not executed\n"), and FILE must be a file inside the
// installation directory or the user's configuration directory (else "1:
// f99 not executed : kex file can not be opened : FILE\n" and a warning);
// the file that was checked, by its real path, is the one that runs.
// Calls of more than 12 words, words of more than 255 characters and call
// numbers of more than 9 digits are not recognized.

#include <string>
#include <string_view>

// The answer to one call (the text ends at its first zero byte).
std::string d23bs_partner_call(std::string_view call);

// The real path of the (expanded) path when it names an existing file
// inside the installation directory or the user's configuration directory
// ("~/user_data" or the one of the settings); empty otherwise.
std::string d23bs_partner_runnable(const std::string& path);

// The function that runs a KEX program for a call (kex_kex unless set);
// the previous one is answered. Null puts kex_kex back.
using D23bs_partner_runner = int (*)(const char* path, int argc, const char* const* argv);
D23bs_partner_runner d23bs_set_partner_runner(D23bs_partner_runner runner);
