// The symbol data: its elements, its deep copies, its transformation, its
// references and the taper from two lines (see v2uru_values/s_symbol_data.h).

#include "v2uru_values/s_symbol_data.h"

#include "s_record_io.h"

#include "basic_records/v_pattern.h"
#include "d2con_values/s_world_2d_rec.h"
#include "dbm/zor_application.h"
#include "dbm/zor_node.h"
#include "dbm/zor_action.h"
#include "dbm/zor_object.h"
#include "dbm/zor_par.h"
#include "runtime/mes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// ---- element pools --------------------------------------------------------------------------------

#define V2URU_ELEMENT_POOL(Element, pool_name)                                                      \
    void* Element::operator new(std::size_t size)                                                   \
    {                                                                                               \
        return size == sizeof(Element) ? basic_record_pool<Element>(pool_name).mem_new()            \
                                       : ::operator new(size);                                      \
    }                                                                                               \
    void Element::operator delete(void* element, std::size_t size) noexcept                         \
    {                                                                                               \
        if (size == sizeof(Element))                                                                \
            basic_record_pool<Element>(pool_name).mem_free(element);                                \
        else                                                                                        \
            ::operator delete(element);                                                             \
    }

V2URU_ELEMENT_POOL(weld_pts_rec, "weld_pts_rec")
V2URU_ELEMENT_POOL(weld_lin_rec, "weld_lin_rec")
V2URU_ELEMENT_POOL(weld_forkstr_rec, "weld_forkstr_rec")

weld_pts_rec* weld_pts_rec::construct_first(symbol_rec& record)
{
    v2uru_free_list(record.weld_points);
    auto* e = new weld_pts_rec;
    e->clear();
    record.weld_points = e;
    return e;
}

weld_pts_rec* weld_pts_rec::construct_after(weld_pts_rec* previous)
{
    auto* e = new weld_pts_rec;
    e->clear();
    if (previous != nullptr) {
        e->next = previous->next;
        previous->next = e;
    }
    return e;
}

void weld_lin_rec::clear()
{
    next = nullptr;
    position = upper_line;
    for (Zor_dynstring& t : texts)
        t = "";
}

void weld_lin_rec::copy(const weld_lin_rec& other)
{
    position = other.position;
    for (int i = 0; i < column_count; ++i)
        texts[i] = other.texts[i];
}

// ---- the data ------------------------------------------------------------------------------------

const char* v2uru_symbol_kind_name(int32_t kind)
{
    static constexpr const char* names[] = {"comment", "name",  "formplace", "reference", "raw",
                                            "section", "cone",  "balloon",   "weld",      "sectionline"};
    return kind >= 0 && kind < symbol_rec::kind_count ? names[kind] : nullptr;
}

symbol_rec::symbol_rec() = default;

symbol_rec::symbol_rec(const symbol_rec& other)
{
    *this = other;
}

symbol_rec::~symbol_rec()
{
    free_owned();
}

void symbol_rec::free_section_points()
{
    while (section_points != nullptr) {
        symbol_point_entry* next = section_points->next;
        delete section_points;
        section_points = next;
    }
}

void symbol_rec::free_weld_lists()
{
    v2uru_free_list(weld_points);
    v2uru_free_list(weld_lines);
    v2uru_free_list(weld_fork_texts);
}

void symbol_rec::free_owned()
{
    free_section_points();
    free_weld_lists();
    raw_data.reset();
    cone_control.reset();
    cone_post.reset();
}

int32_t symbol_rec::section_point_count() const
{
    int32_t n = 0;
    for (const symbol_point_entry* e = section_points; e != nullptr; e = e->next)
        ++n;
    return n;
}

int32_t symbol_rec::weld_point_count() const
{
    int32_t n = 0;
    for (const weld_pts_rec* e = weld_points; e != nullptr; e = e->next)
        ++n;
    return n;
}

void symbol_rec::copy_section_points(const symbol_point_entry* from)
{
    free_section_points();
    symbol_point_entry* last = nullptr;
    for (; from != nullptr; from = from->next) {
        auto* e = new symbol_point_entry(last);
        e->point.COPY(&from->point, 0);
        e->text = from->text;
        e->label_offset = from->label_offset;
        e->text_offset = from->text_offset;
        if (last == nullptr)
            section_points = e;
        else
            last->next = e;
        last = e;
    }
}

void symbol_rec::copy_weld_lists(const symbol_rec& source)
{
    free_weld_lists();
    v2uru_list_appender<weld_pts_rec> points(weld_points);
    for (const weld_pts_rec* e = source.weld_points; e != nullptr; e = e->next)
        points.append()->point = e->point;
    v2uru_list_appender<weld_lin_rec> lines(weld_lines);
    for (const weld_lin_rec* e = source.weld_lines; e != nullptr; e = e->next)
        lines.append()->copy(*e);
    v2uru_list_appender<weld_forkstr_rec> texts(weld_fork_texts);
    for (const weld_forkstr_rec* e = source.weld_fork_texts; e != nullptr; e = e->next)
        texts.append()->text = e->text;
}

symbol_rec& symbol_rec::operator=(const symbol_rec& other)
{
    if (this == &other)
        return *this;
    // Every member, the owned ones as copies of their own: the former
    // member-wise assignment shared them, and two records then freed the
    // same lists.
    height = other.height;
    kind = other.kind;
    arrow = other.arrow;
    point1 = other.point1;
    point2 = other.point2;
    point3 = other.point3;
    point4 = other.point4;
    point5 = other.point5;
    point6 = other.point6;
    world1 = other.world1;
    world2 = other.world2;
    text = other.text;
    text2 = other.text2;
    angle = other.angle;
    form_type = other.form_type;
    cone_control = other.cone_control ? std::make_unique<control_rec>(*other.cone_control) : nullptr;
    cone_pre = other.cone_pre;
    cone_post = other.cone_post ? std::make_unique<posttext_rec>(*other.cone_post) : nullptr;
    cone_comment = other.cone_comment;
    cone_text_offset = other.cone_text_offset;
    section_style = other.section_style;
    copy_section_points(other.section_points);
    raw_data = other.raw_data ? std::make_unique<rawsymbol_data>(*other.raw_data) : nullptr;
    display.flags = other.display.flags;
    display.form = other.display.form;
    position_text = other.position_text;
    identification_text = other.identification_text;
    quantity_text = other.quantity_text;
    weld_type = other.weld_type;
    weld_side = other.weld_side;
    weld_fork = other.weld_fork;
    copy_weld_lists(other);
    return *this;
}

void symbol_rec::copy_contents(const symbol_rec& s)
{
    if (this == &s)
        return;
    kind = s.kind;
    text = s.text;
    text2 = s.text2;
    angle = s.angle;
    if (s.kind == kind_section || s.kind == kind_sectionline) {
        section_style = s.section_style;
        copy_section_points(s.section_points);
        return;
    }
    switch (s.kind) {
    case kind_raw: raw_data = std::make_unique<rawsymbol_data>(s.raw_data ? *s.raw_data : rawsymbol_data()); break;
    case kind_balloon:
        position_text = s.position_text;
        identification_text = s.identification_text;
        quantity_text = s.quantity_text;
        display.flags = s.display.flags;
        display.form = s.display.form;
        break;
    case kind_weld:
        weld_type = s.weld_type;
        weld_side = s.weld_side;
        weld_fork = s.weld_fork;
        copy_weld_lists(s);
        break;
    case kind_cone:
        cone_control = s.cone_control ? std::make_unique<control_rec>(*s.cone_control) : nullptr;
        cone_pre = s.cone_pre;
        cone_post = s.cone_post ? std::make_unique<posttext_rec>(*s.cone_post) : nullptr;
        cone_comment = s.cone_comment;
        cone_text_offset = s.cone_text_offset;
        break;
    default: break;
    }
    form_type = s.form_type;
    arrow = s.arrow;
    world1 = s.world1;
    world2 = s.world2;
    point1 = s.point1;
    point2 = s.point2;
    point3 = s.point3;
    point4 = s.point4;
    point5 = s.point5;
    point6 = s.point6;
}

void symbol_rec::copy(const symbol_rec& source)
{
    copy_contents(source);
    height = source.height;
}

void symbol_rec::transform(const GDGMatrix& m)
{
    if (kind == kind_weld) {
        GDGVector s = point5 + GDGVector(std::cos(angle), std::sin(angle), 0.0);
        s.transform(m);
        point5.transform(m);
        point6.transform(m);
        for (GDGVector* p : {&point1, &point2, &point3, &point4})
            *p = p->rotated(m);
        angle = GDGVectorAngleXY(s - point5);
        for (weld_pts_rec* e = weld_points; e != nullptr; e = e->next)
            e->point.transform(m);
        return;
    }
    point1.transform(m);
    if (kind != kind_section && kind != kind_cone && kind != kind_sectionline)
        point2.transform(m);
    if (kind == kind_comment || kind == kind_name || kind == kind_balloon)
        point3.transform(m);
    if (kind == kind_section || kind == kind_sectionline)
        for (symbol_point_entry* e = section_points; e != nullptr; e = e->next) {
            GDGVector p = e->point.get_point();
            p.transform(m);
            e->point.set_point(p);
        }
}

bool symbol_rec::is_valid() const
{
    return height != nullptr && height->eval();
}

void symbol_rec::for_each_object(void (*function)(Zor_object** reference, void* data), void* data)
{
    if (height != nullptr)
        function(&height, data);
    if (kind == kind_section || kind == kind_cone || kind == kind_balloon || kind == kind_weld ||
        kind == kind_sectionline)
        return;
    if (world1 != nullptr)
        function(&world1, data);
    if (kind != kind_raw && world2 != nullptr)
        function(&world2, data);
}

// ---- the taper -----------------------------------------------------------------------------------

namespace {

// 0 for a nearly horizontal direction, pi/2 for a nearly vertical one.
double direction_angle(const GDGVector& d)
{
    if (std::fabs(d.y) < 1e-10)
        return 0.0;
    if (std::fabs(d.x) < 1e-10)
        return M_PI / 2.0;
    return std::atan2(d.y, d.x);
}

double folded(double a)
{
    if (a > M_PI / 2.0)
        return a - M_PI;
    if (a < -M_PI / 2.0)
        return a + M_PI;
    return a;
}

}  // namespace

void symbol_rec::set_cone_from_lines(const GDGVector& a, const GDGVector& b, Zor_object* world, const GDGVector& g,
                                     const GDGVector& h, const GDGVector& e, Zor_action* action, bool& ok)
{
    arrow = arrow_arrow;
    const GDGVector d1 = b - a;
    point1 = b;
    point5 = a;
    point4 = g;
    point6 = h;
    double ex = e.x, ey = e.y;
    const world_2d_rec* w = world != nullptr ? d2con_world_record_of(world) : nullptr;
    if (w != nullptr && action == nullptr) {
        w->rotate_vector(e.x, e.y, &ex, &ey);
    } else if (w != nullptr && v2uru_action_named(action, "coord_onpoint")) {
        Zor_object* p = v2uru_object_par_named(action, "p");
        ok = p != nullptr && p->eval();
        if (ok) {
            double x = 0.0, y = 0.0;
            w->view_to_intern_xy(e.x, e.y, &x, &y);
            ex = x - b.x;
            ey = y - b.y;
        }
    }
    point2.set(ex, ey, e.z);

    const GDGVector d2 = h - g;
    const double cross = std::fabs(d1.x * d2.y - d2.x * d1.y);
    if (cross < 1e-10) {
        mes_report_error(dbm_find_application("v2uru"), 5, 2, "These lines are parallel");
        ok = false;
        return;
    }
    const double dot = std::fabs(d1.x * d2.x + d2.y * d1.y);
    if (dot < 1e-10) {
        mes_report_error(dbm_find_application("v2uru"), 10, 2, "The lines are perpendicular");
        ok = false;
        return;
    }
    const double ratio = dot / cross * 0.5;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "1:%.14g", ratio);
    text = buffer;
    text2 = buffer;

    const double beta = folded(direction_angle(d2));
    GDGVector p = a, q = b;
    if (a.x > b.x || (a.x == b.x && a.y > b.y))
        std::swap(p, q);
    const double alpha = direction_angle(d1);
    const double delta = folded(beta - alpha);
    const double side = (q.x - p.x) * (p.y - g.y) - (p.x - g.x) * (q.y - p.y);
    point3.set(delta, side, 0.0);
    angle = alpha > M_PI / 2.0 ? alpha - M_PI : alpha <= -M_PI / 2.0 ? alpha + M_PI : alpha;
}

// ---- names ---------------------------------------------------------------------------------------

bool kex_lookup_name(const char* text, const char* const* table, int count, int* index)
{
    if (text == nullptr)
        return false;
    for (int i = 0; i < count; ++i)
        if (table[i] != nullptr && std::strcmp(text, table[i]) == 0) {
            *index = i;
            return true;
        }
    return false;
}

std::vector<std::string> v2uru_split_at_marks(const char* text)
{
    std::vector<std::string> cells;
    if (text == nullptr || *text == '\0')
        return cells;
    const char* s = *text == '@' ? text + 1 : text;
    for (;;) {
        const char* mark = std::strchr(s, '@');
        if (mark == nullptr) {
            cells.emplace_back(s);
            return cells;
        }
        cells.emplace_back(s, static_cast<std::size_t>(mark - s));
        s = mark + 1;
    }
}

std::string v2uru_join_with_marks(const std::vector<std::string>& cells)
{
    std::string text;
    if (!cells.empty() && cells.front().empty())
        text.push_back('@');
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += '@';
        text += cells[i];
    }
    return text;
}
