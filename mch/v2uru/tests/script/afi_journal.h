#pragma once

// KEX programs of the drawing module's script functions run by `engine
// -batch` with a journal: each action a function ran is read back from the
// journal with the objects it was given written out as the statements that
// made them (a point of the prelude as "pt(x, y)"), so that a case can say
// exactly which action ran with which arguments.

#include <string>
#include <vector>

// The functions every program begins with: pt(x, y) a point of the first
// world, seg(a, b) a line, circ(x, y, r) a circle, len(v) a length; m the
// model, w its first world, zl its zero length.
extern const std::string afi_prelude;

struct Afi_run {
    int status = -1;
    std::string out;
    std::string err;
    // The journal's statements "e_<n> = <expression>", their expressions
    // written out, in order.
    std::vector<std::string> statements;

    // The statements that call the action (its name and " ("), in order.
    std::vector<std::string> calls_of(const std::string& action) const;
    // The last of them; "" when it did not run.
    std::string last_call_of(const std::string& action) const;
    // Output and errors of the run.
    std::string said() const { return out + err; }
};

// A journal's statements "e_<n> = <expression>", their expressions written
// out, in order.
std::vector<std::string> afi_statements(const std::string& journal);

// Runs the prelude and the program (in the case's scratch folder).
// `options` go on the command line before the batch options.
Afi_run afi_run(const std::string& program, const std::vector<std::string>& env = {},
                const std::vector<std::string>& options = {});

// The top-level arguments of a call "name (a, b, ...)", each as written.
std::vector<std::string> afi_arguments(const std::string& call);
