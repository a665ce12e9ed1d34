#include "d2con_values/v_contour_rec.h"

#include "s_record_io.h"

#include "dbm/zor_application.h"
#include "dbm/zor_object.h"
#include "kex/kex_symbol.h"
#include "kex/kex_system_types.h"
#include "runtime/mes.h"
#include "runtime/zor_version.h"

BASIC_DEFINE_POOL(D2con_contour_rec, "contour_rec")

D2con_contour_rec::D2con_contour_rec() = default;

D2con_contour_rec::~D2con_contour_rec() { release_parts(); }

D2con_contour_rec& D2con_contour_rec::operator=(const D2con_contour_rec& other)
{
    area_curves.drop();
    if (this != &other) {
        static_cast<g2d_drawable&>(*this) = other;
        static_cast<g2d_geometry&>(*this) = other;
        release_parts();
        contour_rec::copy_from(other);
    }
    return *this;
}

// The elements are copied, the objects they refer to are shared.
BASIC_MEMBER_COPY(D2con_contour_rec)

void D2con_contour_rec::assign_geometry(const D2con_contour_rec& source)
{
    area_curves.drop();
    if (&source == this)
        return;
    contour_rec::copy_from(source);
    copy_world(source);
}

void D2con_contour_rec::FIND_OBJECT(dbm_object_ref_fn function, void* data)
{
    // The element links may be set to other objects here.
    area_curves.drop();
    g2d_drawable::find_object(function, data);
    g2d_geometry::find_object(function, data);
    for (contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        for (contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt) {
            if (e->el != nullptr)
                function(&e->el, data);
            if (e->original != nullptr)
                function(&e->original, data);
        }
}

zor_boolean D2con_contour_rec::handle_node_event(zor_node_rec* node, void* data)
{
    if (d2con_is_event(node, "apply_tsf")) {
        install_parts();
        return true;
    }
    return d2con_box_or_val_event(node, data, box);
}

D2CON_NODE_OF(D2con_contour_rec, d2con_node_index::contour_rec)

// Two records are the same only when they are one record.
bool D2con_contour_rec::operator==(const Zor_value& other) const
{
    return basic_compare_stub(*this, other, "D2con_contour_rec");
}

bool D2con_contour_rec::install_parts()
{
    area_curves.drop();
    // Empty parts go first, so that splitting and the checks see chains.
    for (contourpart_rec* p = first_part; p != nullptr;) {
        contourpart_rec* following = p->nxt;
        if (p->first_element == nullptr) {
            if (p == first_part)
                first_part = following;
            p->unlink();
            delete p;
        }
        p = following;
    }
    if (first_part != nullptr)
        first_part->prv = nullptr;
    bool valid = true;
    for (const contourpart_rec* p = first_part; p != nullptr && valid; p = p->nxt)
        for (const contourelement_rec* e = p->first_element; e != nullptr && valid; e = e->nxt)
            valid = e->sorted != contourelement_rec::not_sorted &&
                    (e->prv == nullptr || e->starts_chain() || gdg_points_equal(e->prv->endpoint(), e->beginpoint()));
    if (!valid) {
        mes_report_error(dbm_find_application("d2con"), 84, dbm_class_warning, "Contour not created");
        return false;
    }
    contourpart_rec::split_at_first_elements(first_part);
    if (first_part != nullptr && first_part->first_element != nullptr) {
        Zor_value* element_value = d2con_contour_element_value(first_part->first_element->el);
        if (const auto* drawable = dynamic_cast<const g2d_drawable*>(element_value))
            world = drawable->world;
    }
    for (contourpart_rec* p = first_part; p != nullptr; p = p->nxt)
        p->update_closed();
    update_box(true);
    return true;
}

// ---- model file --------------------------------------------------------------------------------

namespace {
// The least bytes a part takes, for the check of the count.
constexpr std::size_t part_least_bytes = 6 * 8 + 1 + 4;
}  // namespace

std::size_t d2con_contour_element_least_bytes(bool presence_bytes) { return presence_bytes ? 1 + 1 + 2 : 4 + 4 + 2; }

bool d2con_put_box(Zor_mif_buffer_class* out, const boxing_rec& b)
{
    return d2con_put_vector(out, b.min) && d2con_put_vector(out, b.max);
}

bool d2con_get_box(Zor_mif_buffer_class* in, boxing_rec* b)
{
    boxing_rec read;
    if (!d2con_get_vector(in, &read.min) || !d2con_get_vector(in, &read.max))
        return false;
    *b = read;
    return true;
}

bool d2con_get_count(Zor_mif_buffer_class* in, std::size_t least, int32_t* count)
{
    int32_t n = 0;
    if (!d2con_get_int(in, &n) || n < 0 || in->would_pass_end(static_cast<std::size_t>(n) * least))
        return false;
    *count = n;
    return true;
}

bool d2con_box_or_val_event(const zor_node_rec* node, void* data, const boxing_rec& box)
{
    if (d2con_is_event(node, "box")) {
        if (data != nullptr)
            *static_cast<boxing_rec*>(data) = box;
        return true;
    }
    return d2con_is_event(node, "val");
}

bool d2con_write_contour_element(Zor_mif_buffer_class* out, const contourelement_rec& e)
{
    return d2con_put_optional_reference(out, e.el) && d2con_put_optional_reference(out, e.original) &&
           out->write_short(static_cast<int16_t>(e.sorted));
}

bool d2con_read_contour_element(Zor_mif_buffer_class* in, bool presence_bytes, contourelement_rec* e)
{
    int16_t sorted = 0;
    const bool references = presence_bytes
                                ? d2con_get_optional_reference(in, &e->el) && d2con_get_optional_reference(in, &e->original)
                                : d2con_get_plain_reference(in, &e->el) && d2con_get_plain_reference(in, &e->original);
    if (!references || !d2con_get_short(in, &sorted))
        return false;
    e->sorted = sorted;
    return true;
}

zor_boolean D2con_contour_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    if (!g2d_drawable::write_to_file(output))
        return false;
    if (!d2con_write_full_form())
        return true;
    Zor_mif_buffer_class* out = d2con_out(output);
    if (!g2d_geometry::write_to_file(output) || !d2con_put_box(out, box) || !out->put_int(count_parts()))
        return false;
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt) {
        if (!d2con_put_box(out, p->box) || !out->put_char(static_cast<char>(p->is_closed)) ||
            !out->put_int(p->count_elements()))
            return false;
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            if (!d2con_write_contour_element(out, *e))
                return false;
    }
    return true;
}

zor_boolean D2con_contour_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    area_curves.drop();
    bool full = false;
    if (!g2d_drawable::read_from_file(input, &full))
        return false;
    if (!full)
        return true;
    Zor_mif_buffer_class* in = d2con_in(input);
    const bool presence_bytes = d2con_record_version(input) >= 1;
    boxing_rec read_box;
    int32_t parts = 0;
    if (!g2d_geometry::read_from_file(input) || !d2con_get_box(in, &read_box) || !d2con_get_count(in, part_least_bytes, &parts))
        return false;
    // The parts read stay with the record also when a later one fails: the
    // reader may have noted their reference slots.
    release_parts();
    box = read_box;
    for (int32_t i = 0; i < parts; ++i) {
        boxing_rec part_box;
        uint8_t closed = 0;
        int32_t elements = 0;
        if (!d2con_get_box(in, &part_box) || !d2con_get_byte(in, &closed) ||
            !d2con_get_count(in, d2con_contour_element_least_bytes(presence_bytes), &elements))
            return false;
        auto* part = new contourpart_rec;
        part->init(nullptr, nullptr);
        part->box = part_box;
        part->is_closed = closed != 0 ? 1 : 0;
        append_part(part);
        contourelement_rec* last = nullptr;
        for (int32_t j = 0; j < elements; ++j) {
            auto* e = new contourelement_rec;
            e->link(part, last, nullptr, nullptr);
            last = e;
            if (!d2con_read_contour_element(in, presence_bytes, e))
                return false;
        }
    }
    return true;
}

// ---- script form -------------------------------------------------------------------------------

void d2con_store_contour_element(Kex_symbol_rec* group, const contourelement_rec& e)
{
    Kex_symbol_rec element;
    kex_init_group_return(&element);
    basic_store_integer(&element, e.sorted);
    kex_store_group_object(&element, &kex_zor_object_type, e.el);
    kex_store_group_object(&element, &kex_zor_object_type, e.original);
    kex_store_group_symbol(group, &element);
}

bool d2con_read_contour_element(Kex_symbol_rec* cell, contourelement_rec* e)
{
    D2con_group_items items(cell);
    int32_t sorted = 0;
    Zor_object* element = nullptr;
    Zor_object* source = nullptr;
    if (!items.is_group || !d2con_read_integer(items.next(), &sorted) || sorted < 0 ||
        sorted > contourelement_rec::further_reverse || !d2con_read_object_or_null(items.next(), &element) ||
        !d2con_read_object_or_null(items.next(), &source) || !d2con_is_contour_element_object(element) ||
        (source != nullptr && !d2con_is_contour_element_object(source)) || items.more())
        return false;
    e->sorted = sorted;
    e->el = element;
    e->original = source;
    return true;
}

void D2con_contour_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    g2d_drawable::write_to_symbol(cell);
    d2con_store_point(cell, box.min);
    d2con_store_point(cell, box.max);
    basic_store_integer(cell, count_parts());
    for (const contourpart_rec* p = first_part; p != nullptr; p = p->nxt) {
        Kex_symbol_rec part;
        kex_init_group_return(&part);
        d2con_store_point(&part, p->box.min);
        d2con_store_point(&part, p->box.max);
        basic_store_boolean(&part, p->is_closed != 0);
        for (const contourelement_rec* e = p->first_element; e != nullptr; e = e->nxt)
            d2con_store_contour_element(&part, *e);
        kex_store_group_symbol(cell, &part);
    }
}

namespace {
bool is_group_cell(Kex_symbol_rec* cell)
{
    D2con_group_items items(cell);
    return items.is_group;
}

// One part of the script form; the part (with the elements read) is
// released again when it fails. Every entry is consumed either way.
contourpart_rec* read_part(Kex_symbol_rec* cell)
{
    D2con_group_items items(cell);
    if (!items.is_group)
        return nullptr;
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    bool closed = false;
    bool ok = d2con_read_point(items.next(), &part->box.min) && d2con_read_point(items.next(), &part->box.max) &&
              d2con_read_boolean(items.next(), &closed);
    part->is_closed = closed ? 1 : 0;
    contourelement_rec* last = nullptr;
    while (items.more()) {
        Kex_symbol_rec* entry = items.next();
        if (!is_group_cell(entry))
            continue;
        auto* e = new contourelement_rec;
        if (!d2con_read_contour_element(entry, e)) {
            delete e;
            ok = false;
            continue;
        }
        const contourelement_rec read = *e;
        e->link(part, last, read.el, read.original);
        e->sorted = read.sorted;
        last = e;
    }
    if (!ok) {
        contourpart_rec::release(part);
        return nullptr;
    }
    return part;
}
}  // namespace

zor_boolean D2con_contour_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    area_curves.drop();
    D2con_group_items items(cell);
    if (!items.is_group || !g2d_drawable::read_from_symbol(items))
        return false;
    if (!d2con_read_point(items.next(), &box.min) || !d2con_read_point(items.next(), &box.max))
        return false;
    release_parts();
    bool ok = true;
    while (items.more()) {
        Kex_symbol_rec* entry = items.next();
        if (!is_group_cell(entry))
            continue;
        if (contourpart_rec* part = read_part(entry))
            append_part(part);
        else
            ok = false;
    }
    return ok && install_parts();
}

contourpart_rec* d2con_part_of(const std::vector<Zor_object*>& objects)
{
    auto* part = new contourpart_rec;
    part->init(nullptr, nullptr);
    contourelement_rec* last = nullptr;
    for (Zor_object* o : objects) {
        auto* e = new contourelement_rec;
        e->link(part, last, o, o);
        last = e;
    }
    return part;
}

std::vector<contourpart_rec*> d2con_chains_of(const std::vector<Zor_object*>& objects)
{
    contour_rec picked;
    picked.append_part(d2con_part_of(objects));
    std::vector<contourpart_rec*> chains = d2con_sorted_parts(picked);
    picked.release_parts();
    return chains;
}
