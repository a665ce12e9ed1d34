#pragma once

// The journal: every operation on the models of a session as one KEX
// statement, written in the order the operations happen, so that running the
// journal as a KEX program in a session that starts from the same model
// files performs the same operations again. Elements are addressed through
// variables that earlier statements bind: e_<unique number>, with
// m_<owner>_ before it for an application-programmed number and
// i_<owner>_ inside an instance of a user-defined object.
//
// The journal is on only while a journal file is open ("-protocol"). Every
// statement is written after the operation it records has succeeded and is
// flushed at its end. Every quoted text is escaped (backslash, double quote,
// control characters), so that no name can break or inject a statement.

#include "dbm/dbm_defs.h"
#include "kex/kex_textline.h"

#include <cstddef>
#include <string>

zor_boolean dbm_protocol_on();
// The switch becomes on exactly when on is asked and a journal file is open.
void dbm_toggle_protocol(zor_boolean on);
// Opens the journal file for writing ("w+") and switches the journal on;
// error 2 "Unable to reserve file  %s  for write access" and the journal
// stays off when it cannot be opened.
zor_boolean dbm_open_protocol(const char* path);
zor_boolean dbm_open_protocol_file(const char* path);
void dbm_flush_protocol();
// Flushes and closes the journal file (also the fault handler's crash
// action); false when anything of the journal could not be written.
zor_boolean dbm_close_protocol();
// Whether a write, flush or close of the journal file failed since it was
// opened: the failure was reported ("ERROR: the journal  PATH  cannot be
// written (REASON); it stops here") and the journal is off.
zor_boolean dbm_protocol_failed();
zor_boolean dbm_protocol_file_open();

// Writers at the current journal position (nothing while the journal is off).
void dbm_protocol_text(const char* text);
void dbm_protocol_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A text as a KEX string constant: in double quotes, with backslash, double
// quote and control characters escaped.
void dbm_protocol_quoted(const char* text);
std::string dbm_kex_quote(const char* text);
void dbm_protocol_end_statement();
// Called after each action's creation statement: what its construction made
// on the side, with the journal off, is bound here after the action itself.
using Dbm_after_creation_statement = void (*)(Zor_action* action);
void dbm_add_after_creation_statement(Dbm_after_creation_statement routine);

// Variables and literals.
void dbm_protocol_object_ref(Zor_object* object, zor_boolean* first = nullptr);
void dbm_protocol_action_ref(Zor_action* action);
void dbm_protocol_expanded_number(uint32_t unique_nr);
void dbm_protocol_node(zor_node_rec* node);
// The path of a node as the journal names it ("application.o_point" ...);
// empty for a kind without path.
std::string dbm_node_path(const zor_node_rec* node);
// The journal line, a line sink whose output is the journal file:
// statements are written into it and flushed at their end.
Kex_textline* dbm_protocol_line();
// The variable of an object as text (e_..., m_..._e_..., i_..._e_...).
std::string dbm_object_variable(const Zor_object* object);
std::string dbm_action_variable(const Zor_action* action);

// Statements.
void dbm_protocol_name(Zor_object* object, zor_boolean force);
// Before a rename that the journal records: an object without a statement
// of its own that the journal has not bound yet (a copy) is bound as it is
// now, by the name that finds it or by its number, as a replay finds it at
// this point.
void dbm_protocol_bind_before_rename(Zor_object* object);
void dbm_protocol_edit(Zor_object* object);
// A script function's own call as the statement of a change that no action
// and no edit carries (a user object's colour, the arrows of every measure):
// function " (" [ref(O) ", "] the argument's literal ")\n"; the replay runs
// the function again. The object and what the argument names are bound
// first.
void dbm_protocol_call(const char* function, Zor_object* object, const Kex_symbol_rec* argument);
void dbm_protocol_event(Zor_event* event);
// Traversal callback: binds the variables of everything a parameter refers
// to.
void dbm_protocol_references(Zor_par* par, void* data);

// The journal form of a parameter list (context of dbm_protocol_par).
struct Dbm_protocol_par_context {
    zor_boolean first = true;
    // Content that an optional supplied is written as an empty argument, so
    // that the replay takes it from the same optional.
    zor_boolean optionals_empty = true;
    Zor_action* action = nullptr;
    Zor_object* object = nullptr;
};
void dbm_protocol_par(Zor_par* par, void* context);
void dbm_protocol_par_list(Zor_par* first, Dbm_protocol_par_context& context);
void dbm_protocol_value_arg(Zor_value* value, zor_boolean& first);

// Writes a value as a script literal at the line's position: through
// WRITE_TO_SYMBOL into a cell, printed in literal notation; false (nothing
// written) when the value produces no cell.
zor_boolean dbm_write_value_literal(Zor_value* value, Kex_textline& line);

// Captures the text of an action's prefixed journal variable (m_..., i_...)
// as the owner name of an id record; none for a plain e_ name.
char* dbm_capture_owner_name(Zor_action* action);
