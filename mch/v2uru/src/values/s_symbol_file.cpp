// The model-file payload of the symbol data, and the file forms of its
// elements.
//
// Payload, in order: the kind byte; the arrow byte; the form type byte
// (formplace); the height reference; text and text2 (kinds other than
// section, balloon, weld and sectionline); world1 (those but cone), world2
// (comment, name, formplace, reference); for raw the lay and form bytes and
// seven texts; for the section kinds the style byte, the entry count and
// each entry (its point record, label, arrow offset and, from record
// version 3 on, text offset); for cone the control data, the pre text, the
// post-text data, the comment and the text offset; for balloon the display
// record and three texts; for weld the type, side and fork bytes and the
// counted lists of points, lines (position byte, five texts) and fork
// texts; then the angle and point5, point1, point2, point3, point4, point6.
// Records of version 1 and below store the references without presence
// byte. A code outside its range leaves its field as it was; a count that
// is negative or larger than the payload fails the read.

#include "v2uru_values/s_symbol_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "file_io/fil_output.h"

namespace {

bool put_byte(Zor_mif_buffer_class* out, int32_t value)
{
    return out != nullptr && out->put_char(static_cast<char>(value));
}

bool put_text(Zor_mif_buffer_class* out, const Zor_dynstring& text)
{
    return out != nullptr && out->put_string(text);
}

bool put_reference(Zor_mif_buffer_class* out, Zor_object* object, int version)
{
    if (version >= 2)
        return v2uru_put_optional_reference(out, object);
    if (out == nullptr)
        return false;
    fil_write_object_reference(object);
    return true;
}

void get_reference(V2uru_payload& in, Zor_object** slot, int version)
{
    if (version >= 2)
        in.optional_reference(slot);
    else
        in.reference(slot);
}

int32_t arrow_code(const symbol_rec& s)
{
    switch (s.kind) {
    case symbol_rec::kind_comment:
    case symbol_rec::kind_name: return s.arrow;
    case symbol_rec::kind_formplace: return symbol_rec::arrow_arrow;
    case symbol_rec::kind_reference: return symbol_rec::arrow_roof;
    case symbol_rec::kind_weld: return symbol_rec::arrow_triangle;
    default: return 0;
    }
}

bool has_texts(int32_t code)
{
    return code != symbol_rec::kind_section && code != symbol_rec::kind_balloon && code != symbol_rec::kind_weld &&
           code != symbol_rec::kind_sectionline;
}

bool is_section(int32_t code)
{
    return code == symbol_rec::kind_section || code == symbol_rec::kind_sectionline;
}

// A count read from the payload: a negative one damages it.
bool count_fits(V2uru_payload& in, int32_t n)
{
    if (n < 0)
        in.refuse();
    return in.ok();
}

}  // namespace

// ---- elements ------------------------------------------------------------------------------------

bool weld_pts_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    return v2uru_put_vector(basic_out(output), point);
}

bool weld_pts_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const GDGVector p = in.vector();
    if (!in.ok())
        return false;
    point = p;
    return true;
}

bool weld_lin_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    Zor_mif_buffer_class* o = basic_out(output);
    const int32_t code = position >= upper_line && position <= bottom_line ? position : 0;
    if (!put_byte(o, code))
        return false;
    for (const Zor_dynstring& t : texts)
        if (!put_text(o, t))
            return false;
    return true;
}

bool weld_lin_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const int32_t code = in.byte();
    Zor_dynstring read[column_count];
    for (Zor_dynstring& t : read)
        t = in.text();
    if (!in.ok())
        return false;
    if (code <= bottom_line)
        position = code;
    for (int i = 0; i < column_count; ++i)
        texts[i] = read[i];
    return true;
}

bool weld_forkstr_rec::write_to_file(Zor_fil_model_output_class* output) const
{
    return put_text(basic_out(output), text);
}

bool weld_forkstr_rec::read_from_file(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    Zor_dynstring t = in.text();
    if (!in.ok())
        return false;
    text = t;
    return true;
}

// ---- the data -----------------------------------------------------------------------------------

bool symbol_rec::write_to_file(Zor_fil_model_output_class* output, int version) const
{
    Zor_mif_buffer_class* o = basic_out(output);
    if (o == nullptr)
        return false;
    bool ok = put_byte(o, kind) && put_byte(o, arrow_code(*this));
    if (kind == kind_formplace)
        ok = ok && put_byte(o, form_type);
    ok = ok && put_reference(o, height, version);
    if (has_texts(kind))
        ok = ok && put_text(o, text) && put_text(o, text2) && (kind == kind_cone || put_reference(o, world1, version)) &&
             (kind == kind_raw || kind == kind_cone || put_reference(o, world2, version));
    switch (kind) {
    case kind_raw: {
        const rawsymbol_data r = raw_data ? *raw_data : rawsymbol_data();
        const int32_t form = r.rawsymbol == 1 || r.rawsymbol == 2 ? r.rawsymbol : 0;
        ok = ok && put_byte(o, r.direction) && put_byte(o, form);
        for (const Zor_dynstring* t : {&r.a1, &r.a2, &r.b, &r.c1, &r.c2, &r.e, &r.f})
            ok = ok && put_text(o, *t);
        break;
    }
    case kind_section:
    case kind_sectionline:
        ok = ok && put_byte(o, section_style == section_dotted ? 1 : 0) && o->put_int(section_point_count());
        for (const symbol_point_entry* e = section_points; ok && e != nullptr; e = e->next)
            ok = const_cast<D2con_point_rec&>(e->point).WRITE_TO_FILE(output) &&
                 o->put_string(e->get_text() != nullptr ? e->get_text() : "") && v2uru_put_vector(o, e->label_offset) &&
                 v2uru_put_vector(o, e->text_offset);
        break;
    case kind_cone:
        ok = ok && (cone_control ? *cone_control : control_rec()).write_to_file(output) && put_text(o, cone_pre) &&
             (cone_post ? *cone_post : posttext_rec()).write_to_file(output) && put_text(o, cone_comment) &&
             v2uru_put_vector(o, cone_text_offset);
        break;
    case kind_balloon:
        ok = ok && const_cast<V2uru_balloondisp_rec&>(display).WRITE_TO_FILE(output) && put_text(o, position_text) &&
             put_text(o, identification_text) && put_text(o, quantity_text);
        break;
    case kind_weld: {
        const int32_t type = weld_type >= 1 && weld_type <= 3 ? weld_type : 0;
        ok = ok && put_byte(o, type) && put_byte(o, weld_side) && put_byte(o, weld_fork);
        int32_t n = weld_point_count();
        ok = ok && o->put_int(n);
        for (const weld_pts_rec* e = weld_points; ok && e != nullptr; e = e->next)
            ok = e->write_to_file(output);
        n = 0;
        for (const weld_lin_rec* e = weld_lines; e != nullptr; e = e->next)
            ++n;
        ok = ok && o->put_int(n);
        for (const weld_lin_rec* e = weld_lines; ok && e != nullptr; e = e->next)
            ok = e->write_to_file(output);
        n = 0;
        for (const weld_forkstr_rec* e = weld_fork_texts; e != nullptr; e = e->next)
            ++n;
        ok = ok && o->put_int(n);
        for (const weld_forkstr_rec* e = weld_fork_texts; ok && e != nullptr; e = e->next)
            ok = e->write_to_file(output);
        break;
    }
    default: break;
    }
    ok = ok && o->put_double(angle);
    for (const GDGVector* p : {&point5, &point1, &point2, &point3, &point4, &point6})
        ok = ok && v2uru_put_vector(o, *p);
    return ok;
}

namespace {

// The points of a section line, each with its label.
bool read_section_points(symbol_rec& s, V2uru_payload& in, int version)
{
    const int32_t n = in.i32();
    if (!count_fits(in, n))
        return false;
    s.free_section_points();
    symbol_point_entry* last = nullptr;
    // Each entry is read before the next is made, so that a count larger
    // than the payload ends at the payload's end.
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        auto* e = new symbol_point_entry(last);
        if (last == nullptr)
            s.section_points = e;
        else
            last->next = e;
        last = e;
        if (!e->point.READ_FROM_FILE(in.reader())) {
            in.refuse();
            break;
        }
        // A label of any length.
        e->set_text(in.text());
        e->label_offset = in.vector();
        if (version >= 3)
            e->text_offset = in.vector();
    }
    return in.ok();
}

// A cone's dimension control, pre text, post text, comment and text place;
// the symbol takes them only when all are read.
bool read_cone(symbol_rec& s, V2uru_payload& in, int version)
{
    auto control = std::make_unique<control_rec>();
    if (!control->read_from_file(in.reader(), version > 0))
        return false;
    s.cone_pre = in.text();
    auto post = std::make_unique<posttext_rec>();
    if (!in.ok() || !post->read_from_file(in.reader()))
        return false;
    s.cone_comment = in.text();
    s.cone_text_offset = in.vector();
    if (!in.ok())
        return false;
    s.cone_control = std::move(control);
    s.cone_post = std::move(post);
    return true;
}

// A weld's type, side and fork, then its points, lines and fork texts.
bool read_weld(symbol_rec& s, V2uru_payload& in)
{
    const int32_t type = in.byte();
    const int32_t side = in.byte();
    const int32_t fork = in.byte();
    if (!in.ok())
        return false;
    if (type <= 3)
        s.weld_type = type;
    if (side <= 2)
        s.weld_side = side;
    if (fork <= 2)
        s.weld_fork = fork;
    s.free_weld_lists();
    int32_t n = in.i32();
    if (!count_fits(in, n))
        return false;
    v2uru_list_appender<weld_pts_rec> points(s.weld_points);
    for (int32_t i = 0; i < n; ++i)
        if (!points.append()->read_from_file(in.reader()))
            return false;
    n = in.i32();
    if (!count_fits(in, n))
        return false;
    v2uru_list_appender<weld_lin_rec> lines(s.weld_lines);
    for (int32_t i = 0; i < n; ++i)
        if (!lines.append()->read_from_file(in.reader()))
            return false;
    n = in.i32();
    if (!count_fits(in, n))
        return false;
    v2uru_list_appender<weld_forkstr_rec> texts(s.weld_fork_texts);
    for (int32_t i = 0; i < n; ++i)
        if (!texts.append()->read_from_file(in.reader()))
            return false;
    return true;
}

} // namespace

bool symbol_rec::read_from_file(Zor_fil_model_input_class* input, int version)
{
    V2uru_payload in(input);
    const int32_t code = in.byte();
    const int32_t arrow_read = in.byte();
    const int32_t form_read = code == kind_formplace ? in.byte() : -1;
    get_reference(in, &height, version);
    if (has_texts(code)) {
        text = in.text();
        text2 = in.text();
        if (code != kind_cone)
            get_reference(in, &world1, version);
        if (code != kind_raw && code != kind_cone)
            get_reference(in, &world2, version);
    }
    if (!in.ok())
        return false;

    if (code == kind_raw) {
        auto r = std::make_unique<rawsymbol_data>();
        const int32_t lay = in.byte();
        const int32_t form = in.byte();
        for (Zor_dynstring* t : {&r->a1, &r->a2, &r->b, &r->c1, &r->c2, &r->e, &r->f})
            *t = in.text();
        if (!in.ok())
            return false;
        if (lay <= 6)
            r->direction = lay;
        r->rawsymbol = form == 1 || form == 2 ? form : 0;
        raw_data = std::move(r);
    } else {
        raw_data.reset();
    }

    int32_t style = -1;
    if (is_section(code))
        style = in.byte();
    if (code == kind_balloon) {
        if (!in.ok() || !display.READ_FROM_FILE(input))
            return false;
        position_text = in.text();
        identification_text = in.text();
        quantity_text = in.text();
    }
    if (!in.ok())
        return false;

    switch (code) {
    case kind_comment:
    case kind_name:
        kind = code;
        if (arrow_read <= arrow_roof)
            arrow = arrow_read;
        break;
    case kind_formplace:
        kind = code;
        arrow = arrow_arrow;
        if (form_read <= 13)
            form_type = form_read;
        break;
    case kind_reference:
        kind = code;
        arrow = arrow_roof;
        break;
    case kind_raw: kind = code; break;
    case kind_section:
    case kind_sectionline: {
        kind = code;
        if (style <= 1)
            section_style = style;
        if (!read_section_points(*this, in, version))
            return false;
        break;
    }
    case kind_cone: {
        kind = code;
        if (!read_cone(*this, in, version))
            return false;
        break;
    }
    case kind_balloon: kind = code; break;
    case kind_weld: {
        kind = code;
        if (!read_weld(*this, in))
            return false;
        break;
    }
    default: break;
    }

    const double a = in.real();
    GDGVector p[6];
    for (GDGVector& v : p)
        v = in.vector();
    if (!in.ok())
        return false;
    angle = a;
    point5 = p[0];
    point1 = p[1];
    point2 = p[2];
    point3 = p[3];
    point4 = p[4];
    point6 = p[5];
    return true;
}
