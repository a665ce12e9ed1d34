/*
 * Runs a KEX program in the engine and turns the journal it leaves into statements that can be
 * read on their own. afi_run() writes prelude and program, starts the engine and hands the journal
 * to afi_statements(), which collects the definitions, puts them in place of their names and
 * shortens the result. calls_of() and afi_arguments() then take that text apart.
 */
#include "afi_journal.h"

#include "engine_process.h"

#include <map>
#include <regex>
#include <sstream>

// The body of pt() and the pattern `point` in simplified() belong together: a change to one needs
// the other.
const std::string afi_prelude = R"kex(m = model()
w = search_obj("first_world", m)
o = search_obj("origin", m)
zl = search_obj("zero_length", m)
function len(v)
  return (length_absolute(v))
end
function pt(x, y)
  return (point_relative(o, len(x), len(y)))
end
function seg(a, b)
  return (line_pointpoint(zl, {"solid", 0.5}, "is_limited", a, b))
end
function circ(x, y, r)
  return (circle_centerradius(zl, {"solid", 0.5}, "no_axes", pt(x, y), len(r)))
end
)kex";

namespace {

// `depth` bounds the nesting, so a definition that refers to itself still ends; at 0 the names are
// left as they stand, as are names without a definition.
std::string expand(const std::map<std::string, std::string>& definitions, const std::string& text, int depth)
{
    // The word boundaries keep the end of a name such as "name_1" from being taken for a
    // reference.
    static const std::regex reference("\\be_[0-9]+\\b");
    if (depth == 0)
        return text;
    std::string out;
    std::smatch match;
    std::string rest = text;
    while (std::regex_search(rest, match, reference)) {
        out += match.prefix().str();
        const auto found = definitions.find(match.str());
        out += found != definitions.end() ? expand(definitions, found->second, depth - 1) : match.str();
        rest = match.suffix().str();
    }
    return out + rest;
}

std::string simplified(std::string text)
{
    static const std::regex point(
        "point_relative \\(search_obj \\(\\{[^}]*\\}\\), length_absolute \\(([-0-9.]+)\\), length_absolute \\(([-0-9.]+)\\)\\)");
    // Lines and circles by their action only: their points are the cases'
    // business elsewhere.
    static const std::regex element("(line_pointpoint|circle_centerradius) \\((?:[^()]|\\((?:[^()]|\\([^()]*\\))*\\))*\\)");
    // Needs expanded text, as `point` spans nested calls. Lengths 10 and 5 become "pt(10, 5)"; a
    // line or circle shrinks to its bare name, without the " (" that calls_of() looks for.
    return std::regex_replace(std::regex_replace(text, point, "pt($1, $2)"), element, "$1");
}

}  // namespace

std::vector<std::string> Afi_run::calls_of(const std::string& action) const
{
    std::vector<std::string> found;
    // Matches at the start only, so calls nested in arguments do not count; the " (" keeps "color"
    // from matching "color_layer".
    for (const std::string& s : statements)
        if (s.rfind(action + " (", 0) == 0)
            found.push_back(s);
    return found;
}

std::string Afi_run::last_call_of(const std::string& action) const
{
    const std::vector<std::string> found = calls_of(action);
    return found.empty() ? std::string() : found.back();
}

std::vector<std::string> afi_statements(const std::string& text)
{
    std::map<std::string, std::string> definitions;
    std::vector<std::string> order;
    std::istringstream journal(text);
    static const std::regex statement("^(e_[0-9]+) = (.*)$");
    for (std::string line; std::getline(journal, line);) {
        std::smatch match;
        // Actions journalled without a result name are passed over here.
        if (!std::regex_match(line, match, statement))
            continue;
        definitions[match[1]] = match[2];
        order.push_back(match[1]);
    }
    std::vector<std::string> statements;
    // Expanded only once the whole journal is read; a name defined twice would show its last
    // definition both times.
    for (const std::string& name : order)
        statements.push_back(simplified(expand(definitions, definitions[name], 8)));
    return statements;
}

Afi_run afi_run(const std::string& program, const std::vector<std::string>& env,
                const std::vector<std::string>& options)
{
    clear_scratch();
    write_text("t.kex", afi_prelude + program);
    std::vector<std::string> arguments = options;
    arguments.insert(arguments.end(), {"-batch", "-protocol", "j.kex", "-start", "t.kex"});
    const Engine_result r = run_engine(arguments, env);
    Afi_run run;
    run.status = r.status;
    run.out = r.out;
    run.err = r.err;
    // Read whatever the status, so a case has to check `status` itself.
    run.statements = afi_statements(read_text("j.kex"));
    return run;
}

std::vector<std::string> afi_arguments(const std::string& call)
{
    std::vector<std::string> arguments;
    const std::size_t open = call.find('(');
    if (open == std::string::npos)
        return arguments;
    // Counts open parentheses and braces, so "f (a, {1, 2}, pt(0, 0))" splits into "a", "{1, 2}"
    // and "pt(0, 0)".
    int depth = 0;
    bool quoted = false;
    std::string current;
    for (std::size_t i = open + 1; i < call.size(); ++i) {
        const char c = call[i];
        // Commas and brackets inside a string neither split nor nest.
        if (quoted) {
            current += c;
            if (c == '"')
                quoted = false;
            continue;
        }
        if (c == '"')
            quoted = true;
        // Tested before the depth changes: a ")" at depth 0 closes the call itself and ends the
        // scan. "f ()" gives one empty argument.
        if ((c == ',' || c == ')') && depth == 0) {
            const std::size_t first = current.find_first_not_of(' ');
            arguments.push_back(first == std::string::npos ? std::string() : current.substr(first));
            current.clear();
            if (c == ')')
                break;
            continue;
        }
        if (c == '(' || c == '{')
            ++depth;
        if (c == ')' || c == '}')
            --depth;
        current += c;
    }
    return arguments;
}
