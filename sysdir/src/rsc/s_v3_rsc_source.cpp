/*
 * Compiles a text description of forms into the two binary files that rsc_read_files loads.
 * rsc_compile_source splits a line into words, parses them into a Source_object and hangs it in
 * the tree by its indentation; once the text is read, Writer lays out the records and strings, and
 * the .rsd name table is filled in. Objects refer to each other by their number in the form, from
 * the source to the finished records, so numbering must have no holes. rsc_write_installation does
 * this for a folder of .txt files and stores the results.
 */
#include "v3_rsc/v3_rsc_file.h"

#include "v3_base/v3_versions.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

// The starting values are what an object gets when its line does not set them. parent and children
// are indexes into the form's objects, not pointers, so they stay right while that vector grows;
// parent is -1 for the root.
struct Source_object {
    int level = 0;
    uint16_t kind = rsc_kind::box, flags = 0, state = 0;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::string text, templ, validation;
    uint16_t font = 3;
    int character = 0, thickness = 1, pattern = 0;
    bool transparent = false;
    uint16_t image_bytes = 0, image_lines = 0;
    int parent = -1;
    std::vector<int> children;
};
struct Source_form {
    std::string name;
    std::vector<Source_object> objects;
};

// These numbers go into the file as they are, and Writer::form compares them with the rsc_kind
// constants, so the two must agree.
const std::map<std::string, uint16_t>& kinds()
{
    static const std::map<std::string, uint16_t> k{
        {"box", 20},    {"text", 21}, {"boxed_text", 22}, {"image", 23}, {"user", 24},         {"ibox", 25},
        {"button", 26}, {"boxchar", 27}, {"string", 28},  {"ftext", 29}, {"fboxed_text", 30}, {"icon", 31},
        {"title", 32}};
    return k;
}

// A word is looked up as a flag first and then as a state. Bits are added with OR, so words can
// come in any order and a repeated one changes nothing.
bool flag_word(const std::string& word, Source_object* o)
{
    static const std::map<std::string, uint16_t> flags{
        {"selectable", 0x1}, {"default", 0x2}, {"exit", 0x4},    {"editable", 0x8},
        {"radio", 0x10},     {"hidden", 0x80}, {"action", 0x400}, {"scroll", 0x800},
        {"drawhook", 0x1000}};
    static const std::map<std::string, uint16_t> states{
        {"selected", 0x1}, {"outlined", 0x10}, {"shadowed", 0x20}, {"hbar", 0x40}};
    if (auto f = flags.find(word); f != flags.end()) {
        o->flags |= f->second;
        return true;
    }
    if (auto s = states.find(word); s != states.end()) {
        o->state |= s->second;
        return true;
    }
    return false;
}

// Words of a line; a quoted value keeps its blanks ("" inside for a quote).
bool split(const std::string& line, std::vector<std::string>* words)
{
    std::string word;
    // any records that the word had quotes, so that an empty quoted value still counts as a word.
    bool quoted = false, any = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // A doubled quote has to be tested before a single one, or the first of the pair would
            // close the value. The second is skipped: "a""b" gives a"b.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                word += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // A quote may open in the middle of a word, so text="Save as" comes out as the one
            // word text=Save as.
            quoted = any = true;
        } else if (c == ' ' || c == '\t') {
            if (any || !word.empty())
                words->push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
        }
    }
    if (any || !word.empty())
        words->push_back(word);
    // False means that the line ended inside a quote.
    return !quoted;
}

bool number(const std::string& text, int32_t* value)
{
    try {
        std::size_t used = 0;
        const long v = std::stol(text, &used);
        // stol stops at the first character that is not a digit, so 12px is caught by comparing
        // used with the length. The range takes in both signed and unsigned 16-bit values.
        if (used != text.size() || v < -32768 || v > 65535)
            return false;
        *value = static_cast<int32_t>(v);
        return true;
    } catch (...) {
        // stol throws when there is no number or when it does not fit a long; both end up here as
        // a plain false.
        return false;
    }
}

bool parse_object(const std::vector<std::string>& words, Source_object* o, std::string* error)
{
    int32_t v[5];
    if (words.size() < 6) {
        *error = "an object needs a number, a kind, x, y, width and height";
        return false;
    }
    // The index skips words[1], which is the kind: v[0] comes from word 0 and v[1] to v[4] from
    // words 2 to 5.
    for (int i = 0; i < 5; ++i)
        if (!number(words[i == 0 ? 0 : i + 1], &v[i])) {
            *error = "not a number: " + words[i == 0 ? 0 : i + 1];
            return false;
        }
    const auto kind = kinds().find(words[1]);
    if (kind == kinds().end()) {
        *error = "unknown kind " + words[1];
        return false;
    }
    o->kind = kind->second;
    o->x = v[1];
    o->y = v[2];
    o->width = v[3];
    o->height = v[4];
    for (std::size_t i = 6; i < words.size(); ++i) {
        const std::string& w = words[i];
        // The first equals sign divides key from value, so the value itself may contain more of
        // them.
        const std::size_t eq = w.find('=');
        if (eq == std::string::npos) {
            if (!flag_word(w, o)) {
                *error = "unknown flag " + w;
                return false;
            }
            continue;
        }
        const std::string key = w.substr(0, eq), value = w.substr(eq + 1);
        int32_t n = 0;
        if (key == "text")
            o->text = value;
        else if (key == "template")
            o->templ = value;
        else if (key == "valid")
            o->validation = value;
        else if (key == "image") {
            // For example, 4x32 means 4 bytes a line and 32 lines, which the reader turns into an
            // image 32 pixels wide.
            const std::size_t x = value.find('x');
            int32_t bytes = 0, lines = 0;
            if (x == std::string::npos || !number(value.substr(0, x), &bytes) || !number(value.substr(x + 1), &lines)) {
                *error = "image=BYTESxLINES";
                return false;
            }
            o->image_bytes = static_cast<uint16_t>(bytes);
            o->image_lines = static_cast<uint16_t>(lines);
        } else if (number(value, &n) && (key == "font" || key == "char" || key == "thickness" || key == "pattern" ||
                                         key == "transparent")) {
            if (key == "font")
                o->font = static_cast<uint16_t>(n);
            else if (key == "char")
                o->character = n;
            else if (key == "thickness")
                o->thickness = n;
            else if (key == "pattern")
                o->pattern = n;
            else
                o->transparent = n != 0;
        } else {
            *error = "bad setting " + w;
            return false;
        }
    }
    return true;
}

// Builds the .rsc file in one growing buffer that starts with the 36 zero bytes of the header.
// Places in it are kept as offsets, not pointers, because appending can move the buffer; the same
// offsets are what the file stores.
class Writer {
public:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(36);

    // Writes the high byte first, as Reader::word expects, and grows the buffer if need be. Bits
    // above the 16th are dropped, so rsc_compile_source has to check the total size before it
    // accepts the result.
    void put16(std::size_t at, uint32_t v)
    {
        if (bytes.size() < at + 2)
            bytes.resize(at + 2);
        bytes[at] = static_cast<uint8_t>(v >> 8);
        bytes[at + 1] = static_cast<uint8_t>(v);
    }
    // Appends the text with its NUL and returns where it starts.
    std::size_t string(const std::string& s)
    {
        const std::size_t at = bytes.size();
        bytes.insert(bytes.end(), s.begin(), s.end());
        bytes.push_back(0);
        return at;
    }
    // The reverse of rsc_coordinate: 19 pixels with a cell of 8 give 3 left over and 2 cells, or
    // 0x0302. The cell count has one byte, so the range ends at 2047 pixels for a cell of 8 and
    // 4095 for 16.
    static uint16_t coordinate(int32_t pixels, int32_t cell)
    {
        return static_cast<uint16_t>((pixels % cell) << 8 | ((pixels / cell) & 0xFF));
    }
    // Lays out the four bytes that rsc_decode_frame reads. A negative thickness is stored as 256
    // plus it, so -2 becomes 254 and is read back as 2 with inside false.
    void frame(std::size_t at, const Source_object& o)
    {
        bytes[at] = static_cast<uint8_t>(o.character);
        bytes[at + 1] = static_cast<uint8_t>(o.thickness >= 0 ? o.thickness : 256 + o.thickness);
        bytes[at + 2] = 0;
        bytes[at + 3] = static_cast<uint8_t>((o.pattern & 7) << 4 | (o.transparent ? 0 : 0x80));
    }
    void form(const Source_form& f, std::size_t root)
    {
        // Room for all the records is made first, because the reader finds object k at root + 24 *
        // k; strings and text records are then appended behind them.
        bytes.resize(root + 24 * f.objects.size());
        for (std::size_t k = 0; k < f.objects.size(); ++k) {
            const Source_object& o = f.objects[k];
            const std::size_t at = root + 24 * k;
            uint32_t next = 0xFFFF;
            // The last child points back to its parent's number, which is how Reader::build knows
            // the end of a chain. The root has no parent and keeps 0xFFFF.
            if (o.parent >= 0) {
                const auto& siblings = f.objects[static_cast<std::size_t>(o.parent)].children;
                for (std::size_t i = 0; i < siblings.size(); ++i)
                    if (siblings[i] == static_cast<int>(k))
                        next = i + 1 < siblings.size() ? static_cast<uint32_t>(siblings[i + 1])
                                                       : static_cast<uint32_t>(o.parent);
            }
            put16(at, next);
            put16(at + 2, o.children.empty() ? 0xFFFF : static_cast<uint32_t>(o.children.front()));
            put16(at + 4, o.children.empty() ? 0xFFFF : static_cast<uint32_t>(o.children.back()));
            put16(at + 6, o.kind);
            put16(at + 8, o.flags);
            put16(at + 10, o.state);
            // This has to come before the spec is stored, because the spec takes the place of the
            // last two frame bytes at offset 14.
            frame(at + 12, o);
            put16(at + 16, coordinate(o.x, 8));
            put16(at + 18, coordinate(o.y, 16));
            put16(at + 20, coordinate(o.width, 8));
            put16(at + 22, coordinate(o.height, 16));
            std::size_t spec = 0;
            switch (o.kind) {
            case rsc_kind::button:
            case rsc_kind::string:
            case rsc_kind::title:
                spec = string(o.text);
                break;
            case rsc_kind::text:
            case rsc_kind::boxed_text:
            case rsc_kind::formatted_text:
            case rsc_kind::formatted_boxed_text: {
                // The three strings are appended before the record, which needs their offsets.
                const std::size_t t = string(o.text), p = string(o.templ), v = string(o.validation);
                spec = bytes.size();
                bytes.resize(spec + 28);
                put16(spec + 2, static_cast<uint32_t>(t));
                put16(spec + 6, static_cast<uint32_t>(p));
                put16(spec + 10, static_cast<uint32_t>(v));
                put16(spec + 12, o.font);
                // The frame of a text record: colours and pattern at 18,
                // character and thickness at 22.
                bytes[spec + 18] = 0;
                bytes[spec + 19] = static_cast<uint8_t>((o.pattern & 7) << 4 | (o.transparent ? 0 : 0x80));
                bytes[spec + 22] = static_cast<uint8_t>(o.character);
                bytes[spec + 23] = static_cast<uint8_t>(o.thickness >= 0 ? o.thickness : 256 + o.thickness);
                // These two lengths count the NUL as well, so the text OK is stored as 3.
                put16(spec + 24, static_cast<uint32_t>(o.text.size() + 1));
                put16(spec + 26, static_cast<uint32_t>(o.templ.size() + 1));
                break;
            }
            case rsc_kind::image:
                // An image record holds the size and a colour of 1 but no picture data.
                spec = bytes.size();
                bytes.resize(spec + 14);
                put16(spec + 4, o.image_bytes);
                put16(spec + 6, o.image_lines);
                put16(spec + 12, 1);
                break;
            default:
                // This goes on with the next object and so skips the put16 below, which would
                // overwrite the pattern and opaque bits of a box.
                continue;
            }
            put16(at + 14, static_cast<uint32_t>(spec));
        }
    }
};

} // namespace

bool rsc_compile_source(const std::string& text, Rsc_compiled* out, std::string* error)
{
    std::vector<Source_form> forms;
    std::istringstream in(text);
    std::string line;
    int line_number = 0;
    // open is the path from the root to the latest object, and its index is the level.
    std::vector<int> open; // the last object of each level
    const auto fail = [&](const std::string& why) {
        *error = "line " + std::to_string(line_number) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++line_number;
        // Blanks alone count as indentation; a tab here would be taken as the start of the text.
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line[start] == '#')
            continue;
        std::vector<std::string> words;
        if (!split(line.substr(start), &words))
            return fail("a quote is not closed");
        if (words[0] == "form") {
            // Eight characters are what the name field of an .rsd record can hold.
            if (words.size() != 2 || words[1].size() > 8)
                return fail("form NAME (at most 8 characters)");
            forms.push_back({words[1], {}});
            open.clear();
            continue;
        }
        if (forms.empty())
            return fail("an object before the first form");
        Source_form& form = forms.back();
        Source_object o;
        if (start % 2 != 0)
            return fail("indent by two blanks a level");
        // An object of the first level has two blanks before it, so 2 gives level 0 and 4 gives
        // level 1. No indentation gives -1, which the level check below refuses.
        o.level = static_cast<int>(start / 2) - 1;
        std::string why;
        if (!parse_object(words, &o, &why))
            return fail(why);
        // The written number has to be the object's position, since that is where the reader looks
        // for it. stol cannot throw here, as parse_object has already read the same word as a
        // number.
        if (std::stol(words[0]) != static_cast<long>(form.objects.size()))
            return fail("object " + words[0] + " is number " + std::to_string(form.objects.size()));
        // A level may be at most one deeper than the latest object. This check must come before
        // open is resized, because a level of -1 would turn into a huge size.
        if (form.objects.empty() ? o.level != 0 : o.level < 1 || o.level > static_cast<int>(open.size()))
            return fail("the root is the first object at the first level, the others below it");
        // Cutting the path to the new level leaves the parent at its end: with open holding 0, 1,
        // 2, an object of level 1 leaves just 0, which becomes its parent.
        open.resize(static_cast<std::size_t>(o.level));
        const int k = static_cast<int>(form.objects.size());
        if (o.level > 0) {
            o.parent = open.back();
            form.objects[static_cast<std::size_t>(o.parent)].children.push_back(k);
        }
        open.push_back(k);
        form.objects.push_back(o);
    }
    if (forms.empty())
        return fail("no forms");

    Writer w;
    std::vector<std::size_t> roots;
    for (const Source_form& f : forms) {
        roots.push_back(w.bytes.size());
        w.form(f, roots.back());
    }
    // The table of trees goes behind all the forms, so its place is known only now; the header
    // words that point to it are filled in afterwards.
    const std::size_t index = w.bytes.size();
    w.put16(2, 36);
    w.put16(18, static_cast<uint32_t>(index));
    w.put16(22, static_cast<uint32_t>(forms.size()));
    // An entry has four bytes with the offset in the lower two, the half that rsc_build_forms
    // reads.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        w.put16(index + 4 * i, 0);
        w.put16(index + 4 * i + 2, static_cast<uint32_t>(roots[i]));
    }
    // Offsets in the file have 16 bits. They all lie within the file, so this one test on the size
    // shows that none was cut by put16.
    if (w.bytes.size() > 0xFFFF)
        return fail("the file passes 65535 bytes");
    w.put16(34, static_cast<uint32_t>(w.bytes.size()));
    out->rsc = std::move(w.bytes);

    // Filling with zeros also ends a name that is shorter than its 8 bytes.
    out->rsd.assign(16 * forms.size(), 0);
    for (std::size_t j = 0; j < forms.size(); ++j) {
        uint8_t* r = &out->rsd[16 * j];
        r[4] = static_cast<uint8_t>(j >> 8);
        r[5] = static_cast<uint8_t>(j);
        // rsc_apply_names skips records whose kind is not 2 or 3, and it wants them in the order
        // of the forms, as they are here.
        r[7] = 2;
        for (std::size_t i = 0; i < forms[j].name.size(); ++i)
            r[8 + i] = static_cast<uint8_t>(forms[j].name[i]);
    }
    // The count goes into bytes 0 and 1 of the first record, which the loop above leaves free.
    out->rsd[0] = static_cast<uint8_t>(forms.size() >> 8);
    out->rsd[1] = static_cast<uint8_t>(forms.size());
    return true;
}

bool rsc_write_installation(const std::string& directory, const std::string& sources)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(directory) / "v3x", ec);
    // The result is kept now, because opening the folder below uses ec again and clears it on
    // success.
    bool ok = !ec;
    // If the folder cannot be opened, the loop has no pass and ec makes the final result false.
    for (const auto& entry : fs::directory_iterator(sources, ec)) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Rsc_compiled compiled;
        std::string error;
        // A source that fails is reported and passed over; the others are still compiled, and the
        // function returns false at the end. A file that cannot be read gives an empty text and
        // fails here for having no forms.
        if (!rsc_compile_source(text.str(), &compiled, &error)) {
            mes_printf("%s: %s\n", entry.path().c_str(), error.c_str());
            ok = false;
            continue;
        }
        const fs::path base = fs::path(directory) / "v3x" / entry.path().stem();
        for (const auto& [extension, bytes] : {std::pair{".rsc", &compiled.rsc}, std::pair{".rsd", &compiled.rsd}}) {
            const std::string path = base.string() + extension;
            // The call stands before && ok so that a file is still written after an earlier
            // failure.
            ok = fut_write_file(path.c_str(), reinterpret_cast<const char*>(bytes->data()),
                                static_cast<int32_t>(bytes->size())) && ok;
        }
    }
    return ok && !ec;
}
