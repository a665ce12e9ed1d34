// The trees below complex parameters of user-defined actions: an
// alternative's alternatives, a repetition's repeated parameter, the
// parameters of a sequence inside an alternative, and parameters that ask
// for any object, value or enum field of a class.

#include "basic_core/s_ud_forms.h"
#include "basic_core/s_ud_params.h"
#include "basic_core/s_uda_run.h"
#include "basic_core/v_prop_or_par_rec.h"
#include "basic_core/v_ud_definition.h"
#include "basic_schema/basic_nodes_objects.h"
#include "basic_schema/basic_nodes_values.h"

#include "basic_records/v_pattern.h"
#include "dbm/dbm_models.h"
#include "dbm/nod_manage.h"
#include "dbm/zor_node.h"
#include "runtime/fau.h"
#include "runtime/mif_buffer.h"

namespace {
// Kept at namespace level because nodes are linked with its address. The other kinds take their
// specification from basic_ud_par_spec.
Zor_par_node_spec seq_spec(basic_make_user_dummy_seq_par);

// These numbers go into the file ahead of the class reference. On reading, only 1 and 2 allow a
// class that was not found to be loaded by its number; 22 then leads to an error.
int32_t class_kind(const zor_node_rec* c)
{
    switch (c != nullptr ? c->typ : -1) {
    case appl_objects_of_application: return 1;
    case appl_values_of_application: return 2;
    case appl_enums_of_application: return 22;
    default: return 0;
    }
}

// Gives the node type of a parameter asking for an instance of the class; -1 marks a class that
// cannot be asked for, which the reader rejects.
int16_t ref_kind(const zor_node_rec* c)
{
    switch (c != nullptr ? c->typ : -1) {
    case appl_values_of_application: return appl_ref_value_of_par;
    case appl_enums_of_application: return appl_ref_enum_of_par;
    case appl_objects_of_application: return appl_ref_object_of_par;
    default: return -1;
    }
}

void write_class(const zor_node_rec* c, Kex_symbol_rec* target, Zor_mif_buffer_class* file)
{
    // The kind precedes the reference because read_node_parameter takes them in that order.
    if (file != nullptr) {
        file->put_int(class_kind(c));
        basic_write_node_reference(c);
    } else {
        basic_store_node(target, const_cast<zor_node_rec*>(c));
    }
}

// The elements of a section: each after a byte 1, a byte 0 after the last
// (file); a group of element groups (script).
void write_elements(zor_node_rec* section, Kex_symbol_rec* target, Zor_mif_buffer_class* file, bool renumber)
{
    // Two elements become 1, first, 1, second, 0 in a file, and an empty or null section becomes a
    // single 0. The list is filled only in the script form.
    Kex_symbol_rec list;
    kex_init_group_return(&list);
    for (zor_node_rec* e = section != nullptr ? section->right : nullptr; e != nullptr; e = e->right) {
        if (file != nullptr)
            file->put_char(1);
        write_complex_uda_par(e, &list, true, file, renumber);
    }
    if (file != nullptr)
        file->put_char(0);
    else
        kex_store_group_symbol(target, &list);
}

zor_node_rec* load_class(int32_t number, int32_t kind, bool* missing)
{
    zor_node_rec* c = nod_find_node(number);
    if (c != nullptr)
        return c;
    // Kind 2 is loaded as a value class and anything else as an object class. If loading fails, a
    // basic class takes its place so that reading can go on, and missing is raised; it is never
    // cleared here, so one flag can serve a whole tree.
    c = kind == 2 ? dbm_load_udv_by_number(static_cast<uint32_t>(number))
                  : dbm_load_udo_by_number(static_cast<uint32_t>(number));
    if (c == nullptr) {
        *missing = true;
        c = kind == 2 ? &n_basic_udv_rec : &n_basic_user;
    }
    return c;
}

zor_node_rec* make_node(zor_node_rec* uda_node, zor_node_rec* after, int16_t typ, int32_t number,
                        Zor_node_spec* spec, zor_node_rec* down)
{
    // The new node becomes the right neighbour of after, so elements keep their order when each
    // call passes the node made before it. Without an action node the application index is 0.
    zor_node_rec* n = dbm_link_node(dbm_new_node(), nullptr, 0, 0, after, down, typ, number,
                                    uda_node != nullptr ? uda_node->applic_index : 0, 0, spec);
    basic_ud_map_par_node(n, uda_node);
    return n;
}
}  // namespace

int32_t basic_ud_complex_kind(const zor_node_rec* node)
{
    // Goes the opposite way to ref_kind: the three reference types fold into one kind. A null node
    // or any other type gives prop_or_par_no, a plain parameter.
    switch (node != nullptr ? node->typ : -1) {
    case appl_ref_object_of_par:
    case appl_ref_value_of_par:
    case appl_ref_enum_of_par: return prop_or_par_node;
    case appl_sequence_of_par: return prop_or_par_seq;
    case appl_star_of_par: return prop_or_par_star;
    case appl_alt_of_par: return prop_or_par_alt;
    default: return prop_or_par_no;
    }
}

// Writes to the file when there is one, otherwise into the target group. A nested element is
// written as number and kind, then the part its kind needs, then attributes, name and icon; at the
// top level only the middle part is written. read_complex_uda_par expects the same layout, so the
// two must change together.
void write_complex_uda_par(zor_node_rec* node, Kex_symbol_rec* target, bool nested, Zor_mif_buffer_class* file,
                           bool renumber)
{
    if (node == nullptr)
        return;
    const int32_t kind = basic_ud_complex_kind(node);
    Kex_symbol_rec element;
    Kex_symbol_rec* into = target;
    if (nested) {
        if (file != nullptr) {
            file->put_int(kind);
            basic_ud_write_node(node, renumber);
            // In a file a plain parameter consists of kind and node alone, and the reader likewise
            // stops after these two.
            if (kind == prop_or_par_no)
                return;
        } else {
            kex_init_group_return(&element);
            basic_ud_number_to_group(&element, node->number);
            basic_store_string(&element, basic_ud_kind_name(kind));
            // From here the kind's part goes into the element's own group, which is stored in
            // target only once it is complete.
            into = &element;
        }
    } else if (kind == prop_or_par_seq) {
        fau_severe_error("write_complex_uda_par : sequence at highest level not allowed !");
        return;
    }
    switch (kind) {
    case prop_or_par_node:
        write_class(node->down, into, file);
        break;
    case prop_or_par_seq:
    case prop_or_par_alt:
        write_elements(node->down, into, file, renumber);
        break;
    case prop_or_par_star: {
        // The section's first element is the repeated parameter; a repetition writes no more than
        // this one and no marker bytes.
        zor_node_rec* repeated = node->down != nullptr ? node->down->right : nullptr;
        if (file != nullptr)
            write_complex_uda_par(repeated, into, true, file, renumber);
        else {
            // The nested call adds the element to a group as a group of its own. Taking out the
            // first member removes that outer layer, so the repetition holds the element group
            // directly, as read_repetition expects.
            Kex_symbol_rec one;
            kex_init_group_return(&one);
            write_complex_uda_par(repeated, &one, true, nullptr, renumber);
            element_pointer at = nullptr;
            if (kex_group_get_first(&one, &at))
                kex_store_group_symbol(into, at);
        }
        break;
    }
    default:
        break;
    }
    if (!nested)
        return;
    if (file != nullptr) {
        file->put_int(static_cast<int32_t>(node->codeset));
        basic_ud_write_text(file, node->name);
        basic_ud_write_icon(file, node);
    } else {
        basic_ud_attributes_to_group(&element, node);
        basic_store_string(&element, node->name != nullptr ? node->name : "");
        basic_ud_icon_to_group(&element, node);
        kex_store_group_symbol(target, &element);
    }
}

namespace {
// Trees nest as deep as a user builds them, never as deep as damaged bytes
// would make them.
constexpr int deepest_tree = 64;
// Counts the calls of the reader now active. The destructor of Tree_level lowers it on every way
// out, early returns included.
int tree_depth = 0;
struct Tree_level {
    Tree_level() { ++tree_depth; }
    ~Tree_level() { --tree_depth; }
};
// One call of the reader: its arguments, and the node it answers.
struct Complex_par_read {
    zor_node_rec* uda_node;
    int32_t kind;
    element_pointer cursor;
    // The section or the sibling that the element follows; when reloading, the existing element is
    // looked for to its right.
    zor_node_rec* after;
    bool nested, reloading, file_form;
    // Shared by all calls for one tree, as is missing: a failure deep inside reaches the outermost
    // caller through it.
    bool* ok;
    bool class_kind_stored;
    bool* missing;
    // Input is still consumed, but no parameter nodes are made and missing classes are not loaded.
    bool skip;
    int32_t number;
    Zor_mif_buffer_class* in;
    zor_node_rec* node = nullptr;

    zor_node_rec* existing() const;
    zor_node_rec* open_level(int16_t typ, Zor_node_spec* spec);
    // Each kind's reading; false when the call answers none at once.
    bool read_sequence_or_alternative();
    bool read_repetition();
    bool read_node_parameter();
    // A nested element's attributes, name and icon after its kind's part.
    void read_name_and_icon();
};

zor_node_rec* Complex_par_read::existing() const
{
    if (!reloading)
        return nullptr;
    // A nested element is matched by position and its number is not compared, so the stored order
    // must agree with the order of the existing nodes. At the top level the number decides.
    return nested ? (after != nullptr ? after->right : nullptr) : nod_find_node(number);
}

// The node of a section-owning level (a sequence, an alternative or a
// repetition): the existing one when reloading, at the top an anonymous
// root, nested a new node; answers the section its elements follow.
zor_node_rec* Complex_par_read::open_level(int16_t typ, Zor_node_spec* spec)
{
    if (skip) {
        node = nullptr;
        return nullptr;
    }
    if (zor_node_rec* e = existing(); e != nullptr) {
        node = e;
        // A nested node has its section below it, while at the top level the node is the section
        // itself.
        return nested ? e->down : e;
    }
    if (!nested)
        return node = basic_ud_new_section(nullptr);
    node = make_node(uda_node, after, typ, number, spec, nullptr);
    return basic_ud_new_section(node);
}

// The head of an element group of the script form: its number and kind.
bool element_head(element_pointer group, element_pointer* inner, int32_t* n, const char** name)
{
    // Leaves inner on the kind's name; the callers move it on to the kind's own part.
    return kex_group_get_first(group->deref(), inner) && basic_ud_read_number(*inner, n) && kex_group_next(inner) &&
           kex_read_string((*inner)->deref(), name);
}

bool Complex_par_read::read_sequence_or_alternative()
{
    if (kind == prop_or_par_seq && !nested) {
        fau_severe_error("read_complex_uda_par : sequence at highest level not allowed !");
        *ok = false;
        return false;
    }
    element_pointer el = nullptr;
    // In the script form the cursor must stand on a group whose members are the element groups.
    if (!file_form && (cursor == nullptr || !kex_init_group_read(cursor->deref()))) {
        basic_ud_trace(false, false, "udx complex parameter syntax error: prop_or_par_alt (itself)");
        *ok = false;
        return false;
    }
    zor_node_rec* section =
        open_level(kind == prop_or_par_seq ? appl_sequence_of_par : appl_alt_of_par,
                   kind == prop_or_par_seq ? &seq_spec : basic_ud_par_spec(prop_or_par_alt));
    zor_node_rec* previous = section;
    // In a file a byte other than 0 announces an element; an empty list gives false at once in
    // both forms.
    bool more = file_form ? in->get_char() != 0 : kex_group_get_first(cursor->deref(), &el);
    while (more && *ok) {
        if (!file_form) {
            element_pointer inner = nullptr;
            int32_t n = 0;
            const char* name = nullptr;
            if (!element_head(el, &inner, &n, &name)) {
                basic_ud_trace(false, false, "udx complex parameter syntax error: prop_or_par_alt (alt pars)");
                *ok = false;
                break;
            }
            kex_group_next(&inner);
            zor_node_rec* made = read_complex_uda_par(in, uda_node, basic_ud_kind_of_name(name), &inner, previous, true,
                                                      reloading, false, ok, class_kind_stored, missing, skip, n);
            if (made != nullptr)
                previous = made;
            more = kex_group_next(&el);
        } else {
            zor_node_rec* made = read_complex_uda_par(in, uda_node, 0, nullptr, previous, true, reloading, true, ok,
                                                      class_kind_stored, missing, skip, 0);
            // A call may answer null without failing, as for a plain parameter in a file. The next
            // element then follows the last node there was.
            if (made != nullptr)
                previous = made;
            // A byte from a failed read must not count as one more element, or a file cut short
            // could keep the loop going.
            more = in->get_char() != 0 && !in->read_error();
        }
    }
    // True even if an element failed inside the loop, so callers have to look at *ok and not only
    // at the node.
    return true;
}

bool Complex_par_read::read_repetition()
{
    if (!file_form && (cursor == nullptr || !kex_init_group_read(cursor->deref()))) {
        basic_ud_trace(false, false, "udx complex parameter syntax error: prop_or_par_star");
        *ok = false;
        return false;
    }
    zor_node_rec* section = open_level(appl_star_of_par, basic_ud_par_spec(prop_or_par_star));
    if (file_form) {
        // The answer is not needed, since a new node is linked behind the section when it is made.
        read_complex_uda_par(in, uda_node, 0, nullptr, section, true, reloading, true, ok, class_kind_stored, missing,
                             skip, 0);
    } else {
        element_pointer inner = nullptr;
        int32_t n = 0;
        const char* name = nullptr;
        // Here the cursor stands on the one element group itself, not on a group of such groups as
        // with an alternative.
        if (!element_head(cursor, &inner, &n, &name)) {
            basic_ud_trace(false, false, "udx complex parameter syntax error: prop_or_par_star");
            *ok = false;
            return false;
        }
        kex_group_next(&inner);
        read_complex_uda_par(in, uda_node, basic_ud_kind_of_name(name), &inner, section, true, reloading, false, ok,
                             class_kind_stored, missing, skip, n);
    }
    return true;
}

bool Complex_par_read::read_node_parameter()
{
    zor_node_rec* c = nullptr;
    if (file_form) {
        // If the caller says that no class kind is stored, 1 is assumed and no integer is taken
        // from the file.
        const int32_t stored_kind = class_kind_stored ? in->get_int() : 1;
        int32_t n = 0;
        c = basic_read_node_reference(&n);
        if (c == nullptr && !skip) {
            if (stored_kind != 1 && stored_kind != 2) {
                fau_severe_error("node parameter for UDA with KEX not found !");
                *ok = false;
                return false;
            }
            c = load_class(n, stored_kind, missing);
        }
    } else if (cursor == nullptr || !basic_read_node(cursor->deref(), &c)) {
        basic_ud_trace(false, false, "udx complex parameter syntax error: prop_or_par_node");
        *ok = false;
        return false;
    }
    // At the top level the answer is the class itself. A nested element needs a node of its own
    // with the class below it, which is made further down.
    if (!nested || skip) {
        node = c;
        return true;
    }
    // The class has been read only to move past it: the existing node is kept and its class is not
    // compared.
    if (zor_node_rec* e = existing(); e != nullptr) {
        node = e;
        return true;
    }
    if (ref_kind(c) < 0) {
        fau_severe_error("read_complex_uda_par : illegal node to define prop_or_par_node parameter of UDA");
        *ok = false;
        return false;
    }
    node = make_node(uda_node, after, ref_kind(c), number, basic_ud_par_spec(prop_or_par_node), c);
    // Replaces the index that make_node took from the action, so the node carries the application
    // and bitmap of the class it asks for.
    node->applic_index = c->applic_index;
    node->bitmap_index = c->bitmap_index;
    return true;
}

void Complex_par_read::read_name_and_icon()
{
    if (file_form) {
        if (skip || node == nullptr) {
            // Attribute word, name and icon are read and dropped, because the next element begins
            // right after them.
            in->get_int();
            Zor_dynstring ignored;
            *ok = basic_ud_read_text(in, &ignored) && basic_ud_skip_icon(in) && *ok;
        } else {
            basic_ud_read_attribute_word(in, node);
            Zor_dynstring name;
            *ok = basic_ud_read_text(in, &name) && *ok;
            // An empty stored name becomes a null name, the reverse of the writer, which stores an
            // empty string for null.
            dbm_rename_node(node, name.is_empty() ? nullptr : name.content());
            *ok = basic_ud_read_icon(in, node) && *ok;
        }
    } else {
        element_pointer rest = cursor;
        const char* name = nullptr;
        // The chain runs in stored order, attributes, name, icon, and stops at the first member
        // that is absent or unreadable.
        bool good = kex_group_next(&rest) && node != nullptr && basic_ud_read_attributes(node, rest) &&
                    kex_group_next(&rest) && kex_read_string(rest->deref(), &name);
        if (good) {
            dbm_rename_node(node, *name != 0 ? name : nullptr);
            good = kex_group_next(&rest) && basic_ud_icon_from_group(node, rest);
        }
        if (!good && !skip) {
            basic_ud_trace(false, false, "udx complex parameter syntax error: codeset/name/icon");
            *ok = false;
        }
    }
}

}  // namespace

// Reads one complex parameter in the form write_complex_uda_par produces and answers its node.
// Null alone is no sign of failure, and a node may come back although reading failed, so *ok
// decides; it is only lowered, and must be true on entry.
zor_node_rec* read_complex_uda_par(Zor_mif_buffer_class* file, zor_node_rec* uda_node, int32_t kind, element_pointer* at,
                                   zor_node_rec* after, bool nested, bool reloading, bool file_form, bool* ok,
                                   bool class_kind_stored, bool* missing, bool skip, int32_t number)
{
    // Created before the test so that this call is counted: 64 nested calls are accepted and the
    // 65th fails.
    Tree_level level;
    if (tree_depth > deepest_tree) {
        *ok = false;
        return nullptr;
    }
    Zor_mif_buffer_class* in = file_form ? file : nullptr;
    if (file_form && in == nullptr) {
        *ok = false;
        return nullptr;
    }
    // A copy is advanced, so the caller's position does not move.
    element_pointer cursor = at != nullptr ? *at : nullptr;
    if (file_form && nested) {
        // A nested element in a file brings its own kind and number, which replace the arguments;
        // the calls above pass 0 for both. The node behind the reference is ignored.
        kind = in->get_int();
        int32_t n = 0;
        basic_read_node_reference(&n);
        number = n;
    }
    Complex_par_read r{uda_node, kind, cursor, after, nested, reloading, file_form, ok, class_kind_stored, missing,
                       skip, number, in};
    switch (kind) {
    case prop_or_par_seq:
    case prop_or_par_alt:
        if (!r.read_sequence_or_alternative())
            return nullptr;
        break;
    case prop_or_par_star:
        if (!r.read_repetition())
            return nullptr;
        break;
    case prop_or_par_node:
        if (!r.read_node_parameter())
            return nullptr;
        break;
    case prop_or_par_no:
        // The head just read was the whole element, so null is answered with *ok unchanged. In any
        // other setting this kind counts as a syntax error.
        if (nested && file_form)
            return nullptr;
        [[fallthrough]];
    default:
        basic_ud_trace(false, false, "udx complex parameter syntax error: unknown par type");
        *ok = false;
        return nullptr;
    }
    // A top-level parameter has no attributes, name or icon in its data, and after a failure the
    // position in the input can no longer be relied on.
    if (!nested || !*ok)
        return r.node;
    r.read_name_and_icon();
    return r.node;
}
