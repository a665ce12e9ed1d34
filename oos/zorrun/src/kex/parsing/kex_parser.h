#pragma once

// The parser: turns a source of a unit into the tree of kex_tree.h,
// resolving names to frame slots and globals as far as it can see, and
// reporting every syntax error once (status -2) while it goes on.

#include "kex/kex_program.h"
#include "parsing/kex_tree.h"

struct Kex_program_data;

struct Kex_parse_options {
    int lex_flags = 0;               // kex_lex_decimal_comma
    bool expression = false;         // one expression (a statement list when `statements`)
    bool statements = false;         // an evaluated text may be a statement list
    bool restricted = false;         // only arithmetic, mathematical built-ins and plain names
    Kex_identifier_function collect = nullptr;
    bool context_lines = true;       // print the source lines around a syntax error
    bool runtime_errors = false;     // report syntax errors as run-time errors (eval)
};

// Parses unit.sources[src] with `root` as the outermost scope into
// unit.body. Answers 0, -2 after syntax errors.
int kex_parse(Kex_unit& unit, Kex_program_data& program, int src, Kex_function* root,
              const Kex_parse_options& options);

// Reads a program file whole (the name expanded); false when it cannot be read.
bool kex_read_source(const std::string& path, std::string& text);
