// The paper forms of the spooler's printers (see s_paper_forms.h).

#include "s_paper_forms.h"

#include "runtime/sys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>

namespace {

// An inch is 25400 micrometres and 72 points, so a width of 595 points becomes 209903 micrometres.
constexpr double micrometres_per_point = 25400.0 / 72.0;

// Rounds to the nearest whole micrometre. Zero, negative, NaN and too large results all become 0,
// so the cast never overflows; a caller cannot tell such a result from a true 0.
int32_t micrometres(double value, double per_unit)
{
    const double m = std::round(value * per_unit);
    return m > 0 && m < 2147483647.0 ? static_cast<int32_t>(m) : 0;
}

// The numbers of a text, as many as it holds (C form, whatever the locale).
std::vector<double> numbers_of(std::string_view text)
{
    std::vector<double> numbers;
    while (!text.empty()) {
        // Quotes, blanks and other text between the numbers are skipped. A minus sign is skipped
        // too, so "-18" reads as 18.
        const std::size_t start = text.find_first_of("0123456789.");
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        double value = 0;
        const std::from_chars_result got = std::from_chars(text.data(), text.data() + text.size(), value);
        // A lone "." is found by the search but is no number; dropping one character keeps the
        // loop from finding it again for ever.
        if (got.ec != std::errc{}) {
            text.remove_prefix(1);
            continue;
        }
        numbers.push_back(value);
        text.remove_prefix(static_cast<std::size_t>(got.ptr - text.data()));
    }
    return numbers;
}

// A sheet of that size whose whole is printable.
Kexwin_paper_form whole_sheet(const std::string& name, int32_t width, int32_t height)
{
    Kexwin_paper_form form;
    form.name = name;
    form.width = width;
    form.height = height;
    form.right = width;
    form.bottom = height;
    return form;
}

// The sizes the printer's description gives: "*PaperDimension NAME/...:
// "w h"" and "*ImageableArea NAME/...: "llx lly urx ury"", in points from
// the lower left corner.
struct Described {
    // Both tables are keyed by the option's name alone. The lists hold as many numbers as the line
    // gave, so their length must be checked before they are indexed.
    std::map<std::string, std::vector<double>> dimensions;
    std::map<std::string, std::vector<double>> areas;
};

Described read_description(const std::string& printer)
{
    Described described;
    // CUPS names its printers without "/": any other name names no file here.
    if (printer.empty() || printer.find('/') != std::string::npos || printer[0] == '.')
        return described;
    // An empty CUPS_SERVERROOT counts as unset. A description that cannot be opened yields no
    // lines, so both tables stay empty and the sizes come from the names instead.
    const char* root = std::getenv("CUPS_SERVERROOT");
    std::ifstream in(std::string(root != nullptr && *root != 0 ? root : "/etc/cups") + "/ppd/" + printer + ".ppd");
    const std::pair<std::string_view, std::map<std::string, std::vector<double>>*> keywords[] = {
        {"*PaperDimension ", &described.dimensions}, {"*ImageableArea ", &described.areas}};
    for (std::string line; std::getline(in, line);) {
        for (const auto& [keyword, table] : keywords) {
            std::string_view rest(line);
            if (rest.substr(0, keyword.size()) != keyword)
                continue;
            rest.remove_prefix(keyword.size());
            const std::size_t colon = rest.find(':');
            if (colon == std::string_view::npos)
                continue;
            // The name ends at the "/" before its translation or, without one, at the colon:
            // "A4/ISO A4: "595 842"" is stored under "A4" with 595 and 842. When an option occurs
            // twice, the later line wins.
            const std::string_view option = rest.substr(0, std::min(colon, rest.find('/')));
            (*table)[std::string(option)] = numbers_of(rest.substr(colon + 1));
        }
    }
    return described;
}

// The dimension must hold two numbers, which the caller checks. Without an area of exactly four
// numbers the whole sheet counts as printable.
Kexwin_paper_form described_form(const std::string& name, const std::vector<double>& dimension,
                                 const std::vector<double>* area)
{
    Kexwin_paper_form form = whole_sheet(name, micrometres(dimension[0], micrometres_per_point),
                                         micrometres(dimension[1], micrometres_per_point));
    if (area != nullptr && area->size() == 4) {
        const double height = dimension[1];
        form.left = micrometres((*area)[0], micrometres_per_point);
        // The description measures upwards from the bottom edge, the form downwards from the top,
        // so the upper y gives the top and the lower y the bottom. On a sheet 842 points high, an
        // upper y of 824 leaves 18 points, a top of 6350.
        form.top = micrometres(height - (*area)[3], micrometres_per_point);
        form.right = micrometres((*area)[2], micrometres_per_point);
        form.bottom = micrometres(height - (*area)[1], micrometres_per_point);
    }
    return form;
}

// A form whose name tells its size.
Kexwin_paper_form named_form(const std::string& name)
{
    // Width and height in micrometres; the lookup is exact, case included.
    static const std::map<std::string, std::pair<int32_t, int32_t>> standard = {
        {"A3", {297000, 420000}},        {"A4", {210000, 297000}},       {"A5", {148000, 210000}},
        {"A6", {105000, 148000}},        {"Letter", {215900, 279400}},   {"Legal", {215900, 355600}},
        {"Executive", {184150, 266700}}, {"Tabloid", {279400, 431800}},  {"Ledger", {431800, 279400}},
        {"Statement", {139700, 215900}}, {"Env10", {104775, 241300}},    {"EnvDL", {110000, 220000}},
        {"EnvC5", {162000, 229000}},
    };
    if (const auto known = standard.find(name); known != standard.end())
        return whole_sheet(name, known->second.first, known->second.second);
    // "class_name_WxHunit" (millimetres or inches), or "Custom.WxH" with a
    // unit after the numbers (points without one).
    std::string_view size(name);
    double per_unit = micrometres_per_point;
    // Only the part after the last underscore tells the size: "iso_a4_210x297mm" leaves
    // "210x297mm". The factor 0 marks a unit still to be found, so such a name without one gets
    // size 0, while "Custom.612x792" keeps points and gives 215900 by 279400.
    if (const std::size_t underscore = size.rfind('_'); underscore != std::string_view::npos) {
        size.remove_prefix(underscore + 1);
        per_unit = 0;
    } else if (size.substr(0, 7) == "Custom.") {
        size.remove_prefix(7);
    } else {
        return whole_sheet(name, 0, 0);
    }
    for (const auto& [unit, factor] : {std::pair{std::string_view("mm"), 1000.0},
                                       std::pair{std::string_view("cm"), 10000.0},
                                       std::pair{std::string_view("in"), 25400.0}})
        if (size.size() > unit.size() && size.substr(size.size() - unit.size()) == unit) {
            // The unit is taken off so that only the numbers remain around the "x".
            size.remove_suffix(unit.size());
            per_unit = factor;
        }
    const std::size_t by = size.find('x');
    if (per_unit == 0 || by == std::string_view::npos)
        return whole_sheet(name, 0, 0);
    const std::vector<double> width = numbers_of(size.substr(0, by));
    const std::vector<double> height = numbers_of(size.substr(by + 1));
    // Each side must hold exactly one number; anything else leaves the size unknown rather than
    // half guessed.
    if (width.size() != 1 || height.size() != 1)
        return whole_sheet(name, 0, 0);
    return whole_sheet(name, micrometres(width[0], per_unit), micrometres(height[0], per_unit));
}

// The choices of the page size in the listing "Keyword/Text: a *b c" (the
// star marks the printer's default).
std::vector<std::string> page_sizes(const std::string& listing)
{
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        // Both forms are tested up to their separator, so a longer keyword that merely begins with
        // "PageSize" does not match.
        if (line.rfind("PageSize/", 0) != 0 && line.rfind("PageSize:", 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find(':') + 1));
        std::vector<std::string> names;
        // "*A4 Letter" gives "A4" and "Letter": the listing's order is kept, but which one is the
        // default is lost. A star standing alone names nothing and is skipped.
        for (std::string word; words >> word;)
            if (word != "*")
                names.push_back(word[0] == '*' ? word.substr(1) : word);
        return names;
    }
    return {};
}

}  // namespace

bool kexwin_paper_forms(const std::string& printer, std::vector<Kexwin_paper_form>* forms)
{
    // The list is emptied first, so a failed call leaves no forms of an earlier printer behind.
    forms->clear();
    const std::string program = sys_find_program("lpoptions");
    if (program.empty() || printer.empty())
        return false;
    std::string listing;
    const Sys_run_result run = sys_run_program_output({program, "-p", printer, "-l"}, "", &listing);
    if (!run.exited || run.status != 0)
        return false;
    // Read once, before the loop, since it serves every name in the listing.
    const Described described = read_description(printer);
    for (const std::string& name : page_sizes(listing)) {
        const auto dimension = described.dimensions.find(name);
        // A missing or malformed dimension falls back to the name, and the printable area is then
        // ignored even if one was described.
        if (dimension != described.dimensions.end() && dimension->second.size() == 2) {
            const auto area = described.areas.find(name);
            forms->push_back(
                described_form(name, dimension->second, area != described.areas.end() ? &area->second : nullptr));
        } else {
            forms->push_back(named_form(name));
        }
    }
    // A printer whose listing has no page size line also ends here, with an empty list.
    return true;
}
