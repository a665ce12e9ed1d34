// Reading the icon source: one statement a line, checked as it is read so
// that a mistake names its line instead of drawing a wrong picture.
#include "icon_source.h"

#include "icon_paint.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace {

struct Step_shape {
    int min_numbers;  // the numbers after the colour
    int max_numbers;
    bool pairs;       // an even count of point coordinates
};

// Built on the first call and shared afterwards. The word width is absent because it takes no
// colour and has a method of its own.
const std::map<std::string, Step_shape>& step_shapes()
{
    static const std::map<std::string, Step_shape> shapes{
        {"line", {4, 4, false}},  {"poly", {4, 64, true}}, {"rect", {4, 4, false}}, {"box", {4, 4, false}},
        {"circle", {3, 3, false}}, {"disc", {3, 3, false}}, {"fill", {6, 64, true}}, {"text", {3, 3, false}},
    };
    return shapes;
}

bool read_number(const std::string& word, int* value)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    // strtol stops at the first character it cannot use, so 12x leaves end on the x and is
    // refused. A value too large for long comes back as its limit and fails the range test before
    // the cast to int.
    const long v = std::strtol(word.c_str(), &end, 10);
    if (*end != 0 || v < -1000 || v > 1000)
        return false;
    *value = static_cast<int>(v);
    return true;
}

// The line after its first n words and the blanks that follow them.
std::string rest_after_words(const std::string& text, int n)
{
    // With n 5 the line "text top 24 30 12 New  file" gives "New  file", its inner blanks kept. A
    // line with fewer words gives an empty string.
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t i = 0;
    for (int k = 0; k < n; ++k) {
        while (i < text.size() && blank(text[i]))
            ++i;
        while (i < text.size() && !blank(text[i]))
            ++i;
    }
    while (i < text.size() && blank(text[i]))
        ++i;
    return text.substr(i);
}

// Takes the lines in file order and judges each by what the source already holds: six colours
// before the first icon, an icon before the first step. The application may be named on any line.
class Reader {
public:
    Reader(const std::string& path, Icon_source* source, std::string* error)
        : path_(path), source_(source), error_(error)
    {
    }

    bool line(const std::string& text, int number)
    {
        line_ = number;
        std::istringstream in(text);
        std::string word;
        if (!(in >> word) || word[0] == '#')
            return true;
        std::vector<std::string> words;
        for (std::string w; in >> w;)
            words.push_back(w);
        if (word == "application")
            return application(words);
        if (word == "colour")
            return colour(words);
        if (word == "icon")
            return icon(words);
        if (source_->icons.empty())
            return fail("a drawing step before the first icon");
        if (word == "width")
            return width(words);
        // The raw line goes along because words has lost the blanks between the words of a text.
        return step(word, words, text);
    }

    bool finish()
    {
        // These can be judged only after the last line, whose number the message then carries.
        if (source_->application.empty())
            return fail("no application is named");
        if (static_cast<int>(source_->colours.size()) != Icon_source::colour_count)
            return fail("the source needs six colours");
        return true;
    }

private:
    bool fail(const std::string& what)
    {
        *error_ = path_ + ":" + std::to_string(line_) + ": " + what;
        return false;
    }

    bool application(const std::vector<std::string>& words)
    {
        if (words.size() != 1 || !source_->application.empty())
            return fail("one application name is expected, once");
        source_->application = words[0];
        return true;
    }

    bool colour(const std::vector<std::string>& words)
    {
        // A colour's place in the list is the index the steps keep and the value painted into the
        // cells, so the list is closed once an icon starts.
        if (!source_->icons.empty())
            return fail("colours come before the icons");
        if (static_cast<int>(source_->colours.size()) == Icon_source::colour_count)
            return fail("more than six colours");
        Icon_colour c;
        if (words.size() != 4)
            return fail("a colour is a name and red, green and blue");
        c.name = words[0];
        for (int i = 0; i < 3; ++i) {
            int v = 0;
            if (!read_number(words[static_cast<std::size_t>(i) + 1], &v) || v < 0 || v > 255)
                return fail("colour components run from 0 to 255");
            c.rgb[static_cast<std::size_t>(i)] = static_cast<uint8_t>(v);
        }
        // Looked up before the colour is added, since afterwards it would find itself.
        if (colour_index(c.name) >= 0)
            return fail("colour " + c.name + " is named twice");
        source_->colours.push_back(c);
        return true;
    }

    bool icon(const std::vector<std::string>& words)
    {
        if (static_cast<int>(source_->colours.size()) != Icon_source::colour_count)
            return fail("the six colours come before the icons");
        if (words.size() != 1)
            return fail("an icon is named by one word");
        if (!names_.insert(words[0]).second)
            return fail("icon " + words[0] + " is drawn twice");
        Icon_picture picture;
        picture.name = words[0];
        picture.line = line_;
        // The icon joins the source at once, still without steps; width and step then add to the
        // last icon in the list.
        source_->icons.push_back(picture);
        return true;
    }

    bool width(const std::vector<std::string>& words)
    {
        // Stored among the drawing steps, its colour left at 0, so that painting meets the new
        // width in source order.
        Icon_step s;
        s.op = "width";
        s.line = line_;
        int v = 0;
        if (words.size() != 1 || !read_number(words[0], &v) || v < 1 || v > 4)
            return fail("a pen width runs from 1 to 4");
        s.numbers.push_back(v);
        source_->icons.back().steps.push_back(s);
        return true;
    }

    bool step(const std::string& op, const std::vector<std::string>& words, const std::string& text)
    {
        const auto shape = step_shapes().find(op);
        if (shape == step_shapes().end())
            return fail("unknown step " + op);
        if (words.empty())
            return fail(op + " needs a colour");
        Icon_step s;
        s.op = op;
        s.line = line_;
        s.colour = colour_index(words[0]);
        if (s.colour < 0)
            return fail("unknown colour " + words[0]);
        // The colour is in words, so the subtraction cannot wrap. A text has three numbers before
        // its words; for other steps all remaining words must be numbers, and one too many fails
        // the count below.
        const std::size_t count = op == "text" ? 3 : words.size() - 1;
        if (words.size() < count + 1)
            return fail(op + " needs more numbers");
        for (std::size_t i = 1; i <= count; ++i) {
            int v = 0;
            if (!read_number(words[i], &v))
                return fail("'" + words[i] + "' is not a number");
            s.numbers.push_back(v);
        }
        const int n = static_cast<int>(s.numbers.size());
        // A poly with 5 numbers is within its range but ends in half a point, hence the test for
        // pairs.
        if (n < shape->second.min_numbers || n > shape->second.max_numbers || (shape->second.pairs && n % 2 != 0))
            return fail("wrong count of numbers for " + op);
        // 48 is allowed as the far edge. Each number is judged alone, so a box at x 40 with w 20
        // passes and is clipped when painted.
        for (int v : s.numbers)
            if (v < 0 || v > icon_grid)
                return fail("the numbers of " + op + " lie on the 48 x 48 grid");
        if (op == "text") {
            // The text is the rest of the line after the third number.
            if (words.size() < 5)
                return fail("text needs a text");
            // The five words skipped are the step's own word, the colour and the three numbers. A
            // carriage return from Windows line ends goes with the trailing blanks.
            s.text = rest_after_words(text, 5);
            while (!s.text.empty() && (s.text.back() == ' ' || s.text.back() == '\t' || s.text.back() == '\r'))
                s.text.pop_back();
        } else if (op == "rect" || op == "box") {
            if (s.numbers[2] == 0 || s.numbers[3] == 0)
                return fail(op + " needs a width and a height");
        }
        source_->icons.back().steps.push_back(s);
        return true;
    }

    // Gives -1 for an unknown name, which step refuses and colour requires.
    int colour_index(const std::string& name) const
    {
        for (std::size_t i = 0; i < source_->colours.size(); ++i)
            if (source_->colours[i].name == name)
                return static_cast<int>(i);
        return -1;
    }

    std::string path_;
    Icon_source* source_;
    std::string* error_;
    int line_ = 0;
    std::set<std::string> names_;
};

} // namespace

// Reading stops at the first mistake, and the source then holds what was accepted before it; it is
// complete only when the result is true.
bool icon_source_read(const std::string& path, Icon_source* source, std::string* error)
{
    *source = Icon_source{};
    std::ifstream in(path);
    if (!in) {
        *error = path + ": the icon source cannot be read";
        return false;
    }
    Reader reader(path, source, error);
    std::string text;
    int number = 0;
    while (std::getline(in, text))
        if (!reader.line(text, ++number))
            return false;
    return reader.finish();
}
