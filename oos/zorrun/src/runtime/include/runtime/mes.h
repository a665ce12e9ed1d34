#pragma once

// Messages: their classes, numbers and output.

#include "runtime/zor_types.h"

#include <cstdint>

class Zor_application;

// Messages: texts looked up by (application, number, class) in the
// application's message catalogue, with an English default text that may
// hold one "%s" for an argument. A null application means the runtime's own
// catalogue ("zorrun"). Catalogue texts are never used as printf formats:
// the one "%s" is put in by hand, "%%" reads as "%".

// Message classes, which are also the catalogue sets.
enum {
    MES_ERROR = 1,
    MES_WARNING = 2,
    MES_INFO = 3,
    MES_QUESTION = 4,
    MES_LABEL = 5,
    MES_KEX = 6,
    MES_PROMPT = 10,
};

// The bytes of the translation ring.
constexpr int mes_ring_size = 4000;

// A message visualiser shows a report: `text` is the finished text (catalogue
// or default text with the argument put in), `argument` the argument as given.
using message_visualiser = void (*)(Zor_application* application, int number, int mes_class,
                                    const char* text, const char* argument);

// The visualiser in force, never null (set it only through the functions
// below). The runtime's default prints (mes_print.h);
// the display layer installs its dialog.
extern message_visualiser mes_message_visualiser;
// Shows nothing; installed by disable_messages.
void mes_no_visualiser(Zor_application* application, int number, int mes_class,
                       const char* text, const char* argument);
// Prints the text and a newline.
void mes_print_visualiser(Zor_application* application, int number, int mes_class,
                          const char* text, const char* argument);
// Installs a visualiser (null: the printing one) and answers the previous one.
message_visualiser mes_set_visualiser(message_visualiser visualiser);
// True unless the silent visualiser is installed.
zor_boolean mes_has_visualiser();

// Stores the visualiser in force (also the answer) and installs the silent
// one; enable_messages puts a stored visualiser back. Pair them on every way out.
message_visualiser disable_messages(message_visualiser* saved = nullptr);
void enable_messages(message_visualiser saved);

// Reports a message through the visualiser in force. While reports go to
// KEX (mes_set_report_to_kex) and an interpreter is installed, errors and
// warnings go to the running program's error output instead.
void mes_report_error(Zor_application* application, int number, int mes_class,
                      const char* text, const char* argument = nullptr);

// The catalogue text with its "%s" replaced by the argument, copied into a
// ring buffer of mes_ring_size bytes: valid until the ring wraps, so callers
// copy it. Class 0 gives the default text unchanged, number 0 gives null; a
// text with more than one "%s" is refused ("Message string contains too
// many percent signs : %s") and given back without the argument. In verbose
// mode the first character is replaced by "*".
char* mes_translate_message(Zor_application* application, int number, int mes_class,
                            const char* text, const char* argument = nullptr);

// The catalogue text of (number, class), or the default text. For class 10
// the number is a code: bits 14 to 26 a message class, the low 14 bits the
// number; the set is 10 plus the 1-based position of (class + 10) in the
// application's message-set list, or 10 plus the list length plus 1.
const char* mes_get_catalog_text(Zor_application* application, int number, int mes_class,
                                 const char* text);

// Puts "LANG=" with the language of the system settings and "NLSPATH=" with
// the installation directory and "%N/msc/%L.cat" into the environment.
void mes_set_environment();
// The system settings above the runtime install where the language comes
// from; the default (also for null) answers none, which reads as "En".
using mes_language_function = const char* (*)();
void mes_set_language_function(mes_language_function fn);

// The label of OK buttons: the configured one, else message 1 "OK" (labels).
const char* mes_get_ok_string();
void mes_set_ok_string(const char* label);

// Reports of errors and warnings to the running KEX program.
void mes_set_report_to_kex(zor_boolean on);
zor_boolean mes_get_report_to_kex();
// The interpreter takes such reports (Zor_script_interface::take_report).

// A collector registered above the runtime may take a report before it is
// shown (true: taken); it also sees reports while messages are disabled.
// The default (also for null) takes none.
using mes_collector_function = zor_boolean (*)(Zor_application* application, int number, int mes_class,
                                               const char* text);
void mes_set_collector(mes_collector_function fn);
// Called before and after a report is shown (the dialog shows the action
// being evaluated around it); the default (also for null) does nothing.
using mes_report_bracket_function = void (*)(zor_boolean before);
void mes_set_report_bracket(mes_report_bracket_function fn);
