// The clear-text CGM generator: every element the driver sends becomes one
// line of the clear-text encoding. Numbers are written without the process
// locale, strings quoted with their quotes doubled.

#include "grs/cgm_text_generator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unistd.h>

namespace {

// A real in the shortest form that reads back the same, never with a
// decimal comma.
std::string real(double v)
{
    // Infinities and NaN would be spelled as words, which a reader of the file could not take as
    // numbers.
    if (!std::isfinite(v))
        v = 0.0;
    // Room for the largest double written whole with its six decimals.
    char text[400];
    // The value is rounded to six decimals, so 0.0000001 comes out as 0. The buffer holds even the
    // longest result, which is why the error code is not looked at.
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 6).ptr;
    std::string s(text, end);
    // The decimal point stops this loop, so zeros before it survive: "10.000000" shrinks to "10."
    // and then to "10", while "2.500000" becomes "2.5".
    while (s.size() > 1 && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // A tiny negative value rounds to "-0.000000" and would otherwise be left as "-0".
    return s == "-0" ? "0" : s;
}

std::string quoted(std::string_view text)
{
    std::string s = "\"";
    for (char c : text) {
        // A quote inside the text is written twice, so a"b becomes "a""b" and does not end the
        // string early.
        if (c == '"')
            s += '"';
        s += c;
    }
    return s + '"';
}

std::string point(double x, double y) { return "(" + real(x) + "," + real(y) + ")"; }

// An operand that was not sent reads as zero, so a short element gives a line with zeros instead
// of a read past the end. real_at() does the same for reals.
int32_t int_at(const cgm_element& e, std::size_t i) { return i < e.ints.size() ? e.ints[i] : 0; }
double real_at(const cgm_element& e, std::size_t i) { return i < e.reals.size() ? e.reals[i] : 0.0; }

std::string colour(const cgm_element& e, std::size_t from = 0)
{
    return std::to_string(int_at(e, from)) + " " + std::to_string(int_at(e, from + 1)) + " " +
           std::to_string(int_at(e, from + 2));
}

// The points of an element holding the count first, xs then ys.
std::string points(const cgm_element& e, std::size_t reals_from = 0)
{
    // The count comes from the element itself, with a negative one taken as none. For n = 2 the
    // reals x0 x1 y0 y1 give " (x0,y0) (x1,y1)"; the leading blank lets callers append the result
    // directly to the keyword.
    const std::size_t n = e.ints.empty() || e.ints[0] < 0 ? 0 : static_cast<std::size_t>(e.ints[0]);
    std::string s;
    for (std::size_t k = 0; k < n; ++k)
        s += " " + point(real_at(e, reals_from + k), real_at(e, reals_from + n + k));
    return s;
}

// The names in a text of fixed-width fields, trailing blanks cut.
std::string names(const std::string& text, std::size_t count)
{
    // The field width is recovered from the total: 60 characters and 3 names give 20. An empty
    // text gives width 0 and therefore no names at all.
    const std::size_t width = count > 0 ? text.size() / count : 0;
    std::string s;
    for (std::size_t k = 0; k < count && width > 0; ++k) {
        std::string name = text.substr(k * width, width);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        s += (k > 0 ? ", " : " ") + quoted(name);
    }
    return s;
}

const char* mode(int32_t m) { return m == 0 ? "ABS" : "SCALED"; }

const char* interior(int32_t style)
{
    // Zero and any style not listed come out as HOLLOW.
    switch (style) {
    case 1: return "SOLID";
    case 2: return "PAT";
    case 3: return "HATCH";
    case 4: return "EMPTY";
    default: return "HOLLOW";
    }
}

const char* edge_flag(int32_t f)
{
    // One and any flag not listed count as visible.
    switch (f) {
    case 0: return "INVIS";
    case 2: return "CLOSEINVIS";
    case 3: return "CLOSEVIS";
    default: return "VIS";
    }
}

// The hatch record of the driver: spacing, a one, line width and style.
std::string hatch_record(const std::string& data)
{
    double spacing = 0, width = 0;
    int32_t one = 0, style = 0;
    // The record needs 24 bytes, two doubles and two 32-bit integers. Anything shorter gives an
    // empty string rather than a read past its end.
    if (data.size() < sizeof spacing * 2 + sizeof one * 2)
        return quoted("");
    std::size_t at = 0;
    // The fields are packed without padding, which puts the width at offset 12, where a double may
    // not be aligned. Copying the bytes avoids reading through a misaligned pointer. The numbers
    // are in the byte order of the running machine.
    std::memcpy(&spacing, data.data() + at, sizeof spacing);
    at += sizeof spacing;
    std::memcpy(&one, data.data() + at, sizeof one);
    at += sizeof one;
    std::memcpy(&width, data.data() + at, sizeof width);
    at += sizeof width;
    std::memcpy(&style, data.data() + at, sizeof style);
    return quoted("HATCHSPACE " + real(spacing) + " " + std::to_string(one) + " " + real(width) + " " +
                  std::to_string(style));
}

}  // namespace

// A file still open at destruction is dropped, not completed; only the dot element completes one.
Cgm_text_generator::~Cgm_text_generator() { drop(); }

// A file left unfinished is taken back.
void Cgm_text_generator::drop()
{
    // The stream is closed before the replacement goes, and finish() is not called on the
    // replacement, which is the difference from the regular end.
    if (file_ != nullptr)
        std::fclose(file_);
    file_ = nullptr;
    target_.reset();
}

void Cgm_text_generator::open(cgm_generator_context* ctx, const std::string& name)
{
    // Opening while an earlier file is unfinished gives that file up first.
    drop();
    if (!name.empty()) {
        target_ = std::make_unique<Fut_replacement>(name.c_str());
        // The stream writes through a descriptor of its own; the
        // replacement keeps its one for the final sync.
        const int fd = target_->fd() >= 0 ? ::dup(target_->fd()) : -1;
        file_ = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
        // Once fdopen succeeds the stream owns the descriptor and fclose will close it. If it
        // fails, the descriptor must be closed by hand or it would leak.
        if (file_ == nullptr) {
            if (fd >= 0)
                ::close(fd);
            target_.reset();
        }
    }
    // The state is reset on every open because the same generator object writes one file after
    // another.
    path_ = name;
    in_body_ = false;
    failed_ = false;
    ended_ = false;
    // The caller learns of a missing or unopenable file through a zero unit; elements sent
    // afterwards are ignored.
    if (file_ == nullptr)
        ctx->unit = 0;
}

void Cgm_text_generator::status(cgm_generator_context*, int32_t* status)
{
    // 2 means that no file is open and none was completed since the last open, 1 that something
    // failed, 0 that all went well so far. ended_ keeps the result readable after the file has
    // been closed.
    if (file_ == nullptr && !ended_)
        *status = 2;
    else
        *status = failed_ ? 1 : 0;
}

void Cgm_text_generator::body()
{
    // The body opens only when the first element that is not a descriptor arrives, because the
    // descriptors have to stand before it.
    if (!in_body_) {
        in_body_ = true;
        if (std::fputs("BEGPICBODY;\n", file_) < 0)
            failed_ = true;
    }
}

void Cgm_text_generator::finish()
{
    if (file_ == nullptr)
        return;
    // Errors of earlier writes are collected before the stream goes away, since they can't be
    // asked for afterwards.
    if (std::ferror(file_) != 0)
        failed_ = true;
    // Closing writes out what is still buffered, so it can fail even when every earlier write
    // seemed to succeed. It has to happen before the replacement finishes, or the last lines would
    // be missing from the file.
    if (std::fclose(file_) != 0)
        failed_ = true;
    file_ = nullptr;
    // The replacement is told whether the writing succeeded, and its own failure counts as a
    // failure of the file.
    if (!target_->finish(!failed_))
        failed_ = true;
    target_.reset();
    ended_ = true;
}

void Cgm_text_generator::element(cgm_generator_context*, const cgm_element& e)
{
    if (file_ == nullptr)
        return;
    // As a view, the name is compared by its characters and not by its address.
    const std::string_view op = e.op;
    std::string line;
    // The metafile and picture descriptors.
    if (op == "doi")
        line = "BEGMF " + quoted(e.text) + ";\nMFVERSION 3;\nVDCTYPE REAL;\nCOLRVALUEEXT 0 0 0, 100 100 100;";
    else if (op == "dof")
        line = "FONTLIST" + names(e.text, static_cast<std::size_t>(std::max(int_at(e, 0), 0))) + ";";
    else if (op == "dochs") {
        const int32_t n = std::max(int_at(e, 0), 0);
        line = "CHARSETLIST";
        // The tails are split like the font names, but their trailing blanks are kept.
        const std::size_t width = n > 0 ? e.text.size() / static_cast<std::size_t>(n) : 0;
        for (int32_t k = 0; k < n && width > 0; ++k) {
            // Integer 0 is the count, so the types start at index 1.
            const int32_t type = int_at(e, 1 + static_cast<std::size_t>(k));
            const char* kind = type == 0 ? "STD94" : type == 1 ? "STD96" : type == 2 ? "STD94MULTIBYTE"
                             : type == 3 ? "STD96MULTIBYTE" : "COMPLETECODE";
            line += std::string(k > 0 ? ", " : " ") + kind + " " +
                    quoted(e.text.substr(static_cast<std::size_t>(k) * width, width));
        }
        line += ";";
    } else if (op == "dopvs")
        line = "BEGPIC " + quoted(e.text) + ";";
    else if (op == "dolwsm")
        line = std::string("LINEWIDTHMODE ") + mode(int_at(e, 0)) + ";";
    else if (op == "domssm")
        line = std::string("MARKERSIZEMODE ") + mode(int_at(e, 0)) + ";";
    else if (op == "doewsm")
        line = std::string("EDGEWIDTHMODE ") + mode(int_at(e, 0)) + ";";
    else if (op == "docsm")
        line = std::string("COLRMODE ") + (int_at(e, 0) == 0 ? "INDEXED" : "DIRECT") + ";";
    else if (op == "dovdcx")
        line = "VDCEXT " + point(real_at(e, 0), real_at(e, 1)) + " " + point(real_at(e, 2), real_at(e, 3)) + ";";
    else if (op == "dov")
        line = "DEVVP " + point(real_at(e, 0), real_at(e, 1)) + " " + point(real_at(e, 2), real_at(e, 3)) + ";";
    else if (op == "dompic") {
        // A picture without any drawing still gets its body opened before it ends.
        body();
        line = "ENDPIC;";
    } else if (op == "dot") {
        if (std::fputs("ENDMF;\n", file_) < 0)
            failed_ = true;
        // finish() clears file_, so nothing may be written after it; hence the return.
        finish();
        return;
    }
    // A line made so far is a descriptor or the end of the picture and goes out without opening
    // the body. An empty line means that the element belongs to the chain below.
    if (!line.empty()) {
        if (std::fprintf(file_, "%s\n", line.c_str()) < 0)
            failed_ = true;
        return;
    }
    body();
    if (op == "doct") {
        // The start index and the count come first, so colour k begins at integer 2 + 3k: 2 for
        // the first colour, 5 for the second.
        const int32_t n = std::max(int_at(e, 1), 0);
        line = "COLRTABLE " + std::to_string(int_at(e, 0));
        for (int32_t k = 0; k < n; ++k)
            line += " " + colour(e, 2 + 3 * static_cast<std::size_t>(k));
        line += ";";
    } else if (op == "dotxfi") {
        // The driver adds the stroke width to ten thousand times the font's
        // number in the font list.
        const int32_t index = int_at(e, 0);
        // 30012 gives font 3, and a number below 10000 is written as it is.
        line = "TEXTFONTINDEX " + std::to_string(index >= 10000 ? index / 10000 : index) + ";";
    } else if (op == "doln" || op == "doed" || op == "dohai" || op == "dochsi") {
        // The driver's negative hatch indices are private ones: they stand
        // for the hatch angle.
        const char* name = op == "doln" ? "LINETYPE" : op == "doed" ? "EDGETYPE" : op == "dohai" ? "HATCHINDEX"
                         : "CHARSETINDEX";
        line = std::string(name) + " " + std::to_string(int_at(e, 0)) + ";";
    } else if (op == "dolnw" || op == "doedw" || op == "dochxp" || op == "dochh") {
        // The last name in the chain stands for whatever the condition above lets through, so a
        // new element added there needs its own name here too.
        const char* name = op == "dolnw" ? "LINEWIDTH" : op == "doedw" ? "EDGEWIDTH" : op == "dochxp" ? "CHAREXPAN"
                         : "CHARHEIGHT";
        line = std::string(name) + " " + real(real_at(e, 0)) + ";";
    } else if (op == "dolnc" || op == "doedc" || op == "dofc" || op == "dotxc") {
        const char* name = op == "dolnc" ? "LINECOLR" : op == "doedc" ? "EDGECOLR" : op == "dofc" ? "FILLCOLR"
                         : "TEXTCOLR";
        line = std::string(name) + " " + colour(e) + ";";
    } else if (op == "doedv")
        line = std::string("EDGEVIS ") + (int_at(e, 0) != 0 ? "ON" : "OFF") + ";";
    else if (op == "dois")
        line = std::string("INTSTYLE ") + interior(int_at(e, 0)) + ";";
    else if (op == "dofrf")
        line = "FILLREFPT " + point(real_at(e, 0), real_at(e, 1)) + ";";
    else if (op == "doesc")
        line = "ESCAPE " + std::to_string(int_at(e, 0)) + " " + hatch_record(e.text) + ";";
    else if (op == "dopl")
        line = "LINE" + points(e) + ";";
    else if (op == "dodjpl")
        line = "DISJTLINE" + points(e) + ";";
    else if (op == "dopg")
        line = "POLYGON" + points(e) + ";";
    else if (op == "dopgs") {
        // points() can't be used because each point is followed by its edge flag.
        const std::size_t n = e.ints.empty() || e.ints[0] < 0 ? 0 : static_cast<std::size_t>(e.ints[0]);
        line = "POLYGONSET";
        for (std::size_t k = 0; k < n; ++k)
            line += " " + point(real_at(e, k), real_at(e, n + k)) + " " + edge_flag(int_at(e, 1 + k));
        line += ";";
    } else if (op == "dorc")
        line = "RECT " + point(real_at(e, 0), real_at(e, 1)) + " " + point(real_at(e, 2), real_at(e, 3)) + ";";
    else if (op == "doc")
        line = "CIRCLE " + point(real_at(e, 0), real_at(e, 1)) + " " + real(real_at(e, 2)) + ";";
    else if (op == "docac") {
        // Start and end come as vectors from the centre; the same direction
        // twice is the whole circle.
        const double sx = real_at(e, 2), sy = real_at(e, 3), ex = real_at(e, 4), ey = real_at(e, 5);
        // The comparison is exact: directions that differ even slightly are written as an arc. The
        // radius is real 6 in both cases.
        if (sx == ex && sy == ey)
            line = "CIRCLE " + point(real_at(e, 0), real_at(e, 1)) + " " + real(real_at(e, 6)) + ";";
        else
            line = "ARCCTR " + point(real_at(e, 0), real_at(e, 1)) + " " + point(sx, sy) + " " + point(ex, ey) + " " +
                   real(real_at(e, 6)) + ";";
    }
    else if (op == "doca3p")
        line = "ARC3PT " + point(real_at(e, 0), real_at(e, 1)) + " " + point(real_at(e, 2), real_at(e, 3)) + " " +
               point(real_at(e, 4), real_at(e, 5)) + ";";
    else if (op == "dotxp") {
        // 0 and 1 have their own words, and any other precision is written as STROKE.
        const int32_t p = int_at(e, 0);
        line = std::string("TEXTPREC ") + (p == 0 ? "STRING" : p == 1 ? "CHAR" : "STROKE") + ";";
    } else if (op == "dotxpa") {
        // Path 0 and any value not listed mean RIGHT.
        const int32_t p = int_at(e, 0);
        line = std::string("TEXTPATH ") + (p == 1 ? "LEFT" : p == 2 ? "UP" : p == 3 ? "DOWN" : "RIGHT") + ";";
    } else if (op == "dochor")
        line = "CHARORI " + point(real_at(e, 0), real_at(e, 1)) + " " + point(real_at(e, 2), real_at(e, 3)) + ";";
    else if (op == "dotx")
        line = "TEXT " + point(real_at(e, 0), real_at(e, 1)) + (int_at(e, 0) != 0 ? " FINAL " : " NOTFINAL ") +
               quoted(e.text) + ";";
    else
        line = "% unknown element " + std::string(op) + " %";
    // An element that no branch knows arrives here as a comment between percent signs, which a
    // reader of the clear text skips.
    if (std::fprintf(file_, "%s\n", line.c_str()) < 0)
        failed_ = true;
}

void cgm_install_text_generator(const char* owner)
{
    // The slot receives a plain pointer, so the generator is static to outlive this call. There is
    // one object however often this is called, and therefore one open file at a time.
    static Cgm_text_generator generator;
    cgm_install_generator(&generator, owner);
}
