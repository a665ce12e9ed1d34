/*
 * Writes the PostScript prolog: the fixed text first, then four dash procedures whose lengths are
 * multiplied by u and rounded to whole units, so u = 10 turns {3.5, 1.0} into [35 10].
 */
#include "grs_ps_prolog.h"

#include "runtime/zor_round.h"

void grs_ps_write_prolog(grs_text_writer& out, double u)
{
    out.put(grs_ps_prolog_text);
    auto dash = [&](const char* head, std::initializer_list<double> lengths) {
        out.put(head);
        bool first = true;
        for (double v : lengths) {
            if (!first) out.put(' ');
            first = false;
            out.put_int(zor_round_to_int(v * u));
        }
        out.put("] 0 setdash}def\n");
    };
    dash("/dashed  {[", {3.5, 1.0});
    dash("/dotted  {[", {1.3, 1.3});
    dash("/dashdotted  {[", {9.5, 1.0, 1.3, 1.0});
    dash("/dashdotdotted  {[", {8.5, 1.0, 1.3, 1.0, 1.3, 1.0});
}
