// The text input's font switches (see a_input_font.h).

#include "actions/annotations/a_input_font.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Holds the input's font family and a stack of the switches made by parameters, shared through one
// static instance. A switch pushes the current font under its parameter, and a restore takes that
// parameter's latest entry. If P switches from A to B and Q from B to C, restoring Q brings back B
// and restoring P then A.
struct Fonts {
    std::string current;
    // The parameters' switches, the font before each.
    std::vector<std::pair<const Zor_par*, std::string>> before;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

std::string family_of(const char* font)
{
    std::string name = font != nullptr ? font : "";
    for (const char* suffix : {"Bold", "Light"}) {
        const std::size_t n = std::strlen(suffix);
        // The name must be longer than the suffix, so a font called just Bold keeps its name.
        if (name.size() > n && name.compare(name.size() - n, n, suffix) == 0) {
            name.resize(name.size() - n);
            break;
        }
    }
    return name;
}

}  // namespace

void v2uru_use_font_for_input(Zor_par* par, const char* font)
{
    Fonts& f = fonts();
    f.before.emplace_back(par, f.current);
    f.current = family_of(font);
}

void v2uru_restore_input_font(Zor_par* par)
{
    Fonts& f = fonts();
    auto it = std::find_if(f.before.rbegin(), f.before.rend(), [par](const auto& e) { return e.first == par; });
    if (it == f.before.rend())
        return;
    f.current = it->second;
    // A reverse iterator's base lies one element further on; stepping once more before taking it
    // gives the entry itself.
    f.before.erase(std::next(it).base());
}

const char* v2uru_input_font_name() { return fonts().current.c_str(); }

bool v2uru_input_font_switched(const Zor_par* par)
{
    const Fonts& f = fonts();
    return std::any_of(f.before.begin(), f.before.end(), [par](const auto& e) { return e.first == par; });
}
