// The writer of model files.

#include "s_v3_model_internal.h"
#include "v3_model/v3_model_file.h"
#include "v3_model/v3_scripts.h"
#include "v3_model/v3_typio.h"

#include "v3_tables/v3_binding.h"
#include "v3_tables/v3_element_services.h"
#include "v3_tables/v3_params.h"
#include "v3_tables/v3_tables.h"
#include "v3_tables/v3_walks.h"

#include "v3_base/v3_build_id.h"
#include "v3_base/v3_buffer.h"
#include "v3_base/v3_dialog.h"
#include "v3_base/v3_language.h"
#include "v3_base/v3_messages.h"
#include "v3_base/v3_names.h"
#include "v3_base/v3_private_dir.h"
#include "v3_base/v3_startup_flags.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_model_write", __DATE__, __TIME__);
} // namespace

// When set, the container whose direct elements fil_output_prim accepts; when null, the top layer
// takes that part.
v3_element* fil_container_saved = nullptr;
// Set to 0 by fil_write_all and raised by fil_output_prim for each record it begins, deleted
// elements included.
int32_t fil_written_elements = 0;

namespace {

std::string write_identification;

void word(uint32_t w) { v3_output_buffer->put_int(static_cast<int32_t>(w)); }

// n | 3 is one less than a multiple of four: 3 stays 3, while 4 and 5 become 7. One terminating
// byte more completes a group of four.
void padded(const char* text)
{
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    v3_output_buffer->put_string(text, n | 3);
}

// The padded length word and the padded text.
void counted(const char* text)
{
    const int32_t n = static_cast<int32_t>(std::strlen(text));
    word(static_cast<uint32_t>(v3_padded(n)));
    padded(text);
}

// Mirrors the bit order: bit k goes to bit 7 - k, so 0x01 becomes 0x80 and 0x06 becomes 0x60.
uint8_t reversed(uint8_t b)
{
    uint8_t r = 0;
    for (int k = 0; k < 8; ++k)
        if (b & (1u << k))
            r = static_cast<uint8_t>(r | (0x80u >> k));
    return r;
}

// Eight bytes go out even without a node, as zeros, so the record keeps its size.
void flag_words(const v3_rule_node* node)
{
    for (int k = 0; k < 8; ++k)
        v3_output_buffer->put_char(static_cast<char>(reversed(node ? node->flags[k] : 0)));
}

int32_t code_of(const v3_rule_node* node) { return node ? v3_code_of(node) : 0; }

// A description record: first word, two shorts (number, icon marker), kind,
// second code, the flag words, then the icon when the marker is -1.
void description(uint32_t first, int16_t number, const v3_rule_node* icon_owner, int16_t kind, int16_t second,
                 const v3_rule_node* flags_owner)
{
    word(v3_tag_word(v3_rec_path, first));
    v3_output_buffer->put_short(number);
    // A record is one word, four shorts and eight flag bytes, 20 bytes in all. The marker -1
    // announces 288 icon bytes after them, so marker and icon must depend on the same condition.
    const bool icon = icon_owner && icon_owner->icon;
    v3_output_buffer->put_short(icon ? static_cast<int16_t>(-1) : (icon_owner ? icon_owner->icon_number : 0));
    v3_output_buffer->put_short(kind);
    v3_output_buffer->put_short(second);
    flag_words(flags_owner);
    if (icon)
        v3_output_buffer->put_bytes(icon_owner->icon, 288);
}

void output_attribs(const v3_element* element)
{
    // No count is written; each attribute opens with its own tag word. A missing value goes out as
    // an empty text, so name and value stay paired.
    for (const v3_attribute* a = element->attributes; a; a = a->next) {
        word(v3_tag_word(v3_rec_attrib, 0));
        counted(a->name);
        counted(a->value ? a->value : "");
    }
}

void output_header(const v3_element* model)
{
    padded("01 VEK model\n");
    const V3_tables& t = v3_tables();
    char line[64];
    // Unused table places are skipped, which is why each line carries its index. Text that does
    // not fit the 64-byte line is cut by snprintf.
    for (int a = 0; a <= t.last_application; ++a)
        if (t.application[a]) {
            std::snprintf(line, sizeof line, "%3d %s", a, t.application[a]->text);
            padded(line);
        }
    // The line with index -1 cannot be taken for an application, since table indices start at 0.
    // An identification given through fil_set_write_identification comes before the one built
    // here.
    const std::string id = write_identification.empty() ? build_identification_16() : write_identification;
    std::snprintf(line, sizeof line, "%3d %s", -1, id.c_str());
    padded(line);
    const v3_layer_record* r = v3_layer_of(model);
    // The closed flag can have been set just before by the user's answer in fil_write_all.
    word(r && r->closed ? 1u : 0u);
}

// Writes one record for the model's definition, then one for each rule after the header node. The
// definition record carries the next free number of the layer record, or 32 without one, and the
// count held in the header.
void output_userdesc(const v3_element* model)
{
    const v3_rule_node* definition = model->definition;
    const v3_rule_node* header = definition ? definition->sub2 : nullptr;
    const v3_layer_record* r = v3_layer_of(model);
    description(static_cast<uint32_t>(r ? r->next_number : 32), header ? header->count : 0, definition, 0, 0, definition);
    for (const v3_rule_node* p = header ? header->next2 : nullptr; p; p = p->next2) {
        if (p->kind != v3_kind_sequence) {
            description(static_cast<uint32_t>(code_of(p->sub2)), p->number, p, static_cast<int16_t>(p->kind), 0, p);
            continue;
        }
        // A sequence is folded into one record: the number and first code come from its first
        // member, the second code and the flags from its second, and the icon from the sequence
        // itself. The node at sub2 is a list head, so the members begin at its next2. Missing
        // members give zeros.
        const v3_rule_node* first = p->sub2 ? p->sub2->next2 : nullptr;
        const v3_rule_node* second = first ? first->next2 : nullptr;
        description(static_cast<uint32_t>(code_of(first ? first->sub2 : nullptr)), first ? first->number : 0, p, 0,
                    static_cast<int16_t>(code_of(second)), second);
    }
}

void output_layer(const v3_element* layer)
{
    const v3_layer_record* r = v3_layer_of(layer);
    // The cast to eight bits keeps a negative colour from spilling into the tag above it. Colour 3
    // with state 1 and a lock gives 0x60000000 + 0x300 + 1 + 4 = 0x60000305.
    const uint32_t colour = static_cast<uint8_t>(layer->colour);
    uint32_t first = 0x60000000u + colour * 256u + (r ? r->state : 0);
    if (r && r->lock)
        first += 4;
    word(first);
    word(static_cast<uint32_t>(layer->layer ? layer->layer->number : 0));
    word(static_cast<uint32_t>(layer->number));
    counted(r ? r->name : "");
    output_attribs(layer);
}

// Names the containers from the inside outwards, up to but not including the container of the
// holder, then the element. For a holder in M that refers to element 12 inside element 5 of M,
// this gives path 5, then reference 12. An element in the holder's own container needs no path
// word.
void write_path(const v3_element* holder, const v3_element* referenced)
{
    const v3_element* stop = holder ? holder->model : nullptr;
    for (const v3_element* m = referenced->model; m && m != stop; m = m->model) {
        word(v3_tag_word(v3_rec_path, static_cast<uint32_t>(m->number)));
        // The number of an element that is its own model has just been written; going on would
        // loop forever.
        if (m == m->model)
            break;
    }
    word(v3_tag_word(v3_rec_ref, static_cast<uint32_t>(referenced->number)));
}


void write_typepar(v3_element* holder, v3_value_slot* slot, int32_t length, v3_rule_node* type)
{
    if (!type) {
        // The caller's rule gave no type, so the describing rule is selected from the holder and
        // the slot.
        v3_rule_node* describing = run_select_pardesc(holder, slot);
        type = fil_value_type(describing);
        if (!type && v3_scaffold_level > 1)
            mes_printf(" fil_write_typepar/ nach run_select_pardesc: *** parnode = 0 ***         \n");
    }
    if (!type) {
        // The raw bytes of the slot, as far as it holds them.
        const int32_t held = std::min<int32_t>(length, slot->size);
        if (held > 0 && slot->content)
            v3_output_buffer->put_bytes(slot->content, held);
        typio_put_zeros(length - std::max(held, 0));
        return;
    }
    appl_write_value(type, length, slot->content);
}

int32_t rounded4(int32_t n) { return (n + 3) & ~3; }

} // namespace

// Gives the type node of a rule that describes a value. For an alternative, the first typed child
// decides and later ones are not looked at. Other rules give null, which sends write_typepar to
// its own selection.
v3_rule_node* fil_value_type(v3_rule_node* rule)
{
    if (!rule)
        return nullptr;
    if (rule->kind == v3_kind_typed_value || rule->kind == v3_kind_enumeration)
        return rule->sub2;
    if (rule->kind == v3_kind_alternative)
        for (v3_rule_node* c = v3_first_child(rule); c; c = c->next2)
            if (c->kind == v3_kind_typed_value)
                return c->sub2;
    return nullptr;
}

void fil_set_write_identification(const std::string& identification) { write_identification = identification; }

// Walks slots and rules side by side. Outside a repetition, rule enters as the list head, so it
// advances before each slot is handled; inside one, the same rule serves every slot. When the
// rules run out, rule stays null and the remaining slots are still written, with their types
// selected from holder and slot.
void fil_write_pars(v3_element* holder, v3_value_slot* list, v3_rule_node* rule, bool in_repetition)
{
    for (v3_value_slot* s = list; s; s = s->next) {
        if (!in_repetition && rule)
            rule = rule->next2;
        switch (s->kind) {
        case v3_slot_list:
            word(v3_tag_word(v3_rec_sublist, 0));
            // A repetition passes the repeated rule itself, one step past the list head, because
            // the nested call will not advance. Other lists pass the head and let the nested call
            // step to the first rule.
            if (rule && rule->kind == v3_kind_repetition)
                fil_write_pars(holder, s->sub(), rule->sub2 ? rule->sub2->next2 : nullptr, true);
            else
                fil_write_pars(holder, s->sub(), rule ? rule->sub2 : nullptr, false);
            // Closes the sublist; its opening word carries no count.
            word(0);
            break;
        case v3_slot_value:
            if (s->size == 2) {
                const int16_t value = s->content ? *static_cast<const int16_t*>(s->content) : 0;
                word(v3_tag_word(v3_rec_ttyp_short, static_cast<uint32_t>(static_cast<int32_t>(value))));
                if (!(rule && rule->kind == v3_kind_enumeration)) {
                    // The raw value already sits in the last two bytes of the tag word. Stepping
                    // back lets the typed writer replace it there. If the position has not moved,
                    // nothing was written, and stepping forward again keeps the raw value.
                    // Enumerations skip this and keep their number.
                    v3_output_buffer->move(-2);
                    const int32_t at = v3_output_buffer->get_position();
                    write_typepar(holder, s, 2, fil_value_type(rule));
                    if (v3_output_buffer->get_position() == at)
                        v3_output_buffer->move(2);
                }
            } else {
                // The tag word carries the rounded length, so a slot of 6 bytes is announced and
                // written with 8.
                const int32_t length = rounded4(s->size);
                word(v3_tag_word(v3_rec_ttyp, static_cast<uint32_t>(length)));
                write_typepar(holder, s, length, fil_value_type(rule));
            }
            break;
        default:
            if (s->kind == v3_slot_element && s->content)
                write_path(holder, s->element());
            else
                word(v3_tag_word(v3_rec_ref, 0));
            break;
        }
    }
}

// Writes one element record: number, layer and codes first, then the optional parts, each under
// its own tag. An element of another container is reported and left out, and does not count as
// written.
void fil_output_prim(v3_element* element)
{
    v3_element* container = fil_container_saved ? fil_container_saved : v3_top_layer;
    if (element->model != container) {
        mes_printf("\nOne Primitive %s%s with Id.Nr.%ld does not belong to your model,\n",
                   element->primitive ? element->primitive->text : "",
                   element->definition ? element->definition->text : "", static_cast<long>(element->number));
        mes_printf("\nbut to user %s - will not be written to file!\n",
                   v3_layer_of(element->model) ? v3_layer_of(element->model)->name : "");
        return;
    }
    ++fil_written_elements;
    const bool deleted = v3_is_deleted(element);
    word(v3_tag_word(deleted ? v3_rec_prim_deleted : v3_rec_prim, static_cast<uint32_t>(element->number)));
    word(static_cast<uint32_t>(element->layer ? element->layer->number : 0));
    v3_output_buffer->put_short(static_cast<int16_t>(code_of(element->primitive)));
    v3_output_buffer->put_short(static_cast<int16_t>(code_of(element->definition)));
    // For such an instance the name in its layer record is written, and the branch for a plain
    // value below is passed over.
    const bool user_instance = v3_is_user_element(element) && element->primitive->application == 0;
    if (user_instance) {
        const char* file = v3_layer_of(element) ? v3_layer_of(element)->name : "";
        const int32_t n = static_cast<int32_t>(std::strlen(file));
        word(v3_tag_word(v3_rec_value, static_cast<uint32_t>(v3_padded(n))));
        padded(file);
    }
    // Colour 0 has no record of its own, so its absence stands for 0.
    if (element->colour != 0)
        word(v3_tag_word(v3_rec_color, static_cast<uint16_t>(element->colour)));
    if (element->name) {
        // At most 31 characters are taken. Since 31 | 3 is still 31, the padding does not go
        // beyond that limit.
        const int32_t n = static_cast<int32_t>(strnlen(element->name->text, 31));
        word(v3_tag_word(v3_rec_name, static_cast<uint32_t>(v3_padded(n))));
        v3_output_buffer->put_string(element->name->text, n | 3);
    }
    output_attribs(element);
    if (!element->parameters && !user_instance) {
        // The description of a plain value hangs two levels down in the primitive's rules, in the
        // node after the first. Each link may be absent, and then no value record is written.
        v3_rule_node* x = element->primitive && element->primitive->sub2 ? element->primitive->sub2->sub2 : nullptr;
        v3_rule_node* description = x && x->next2 ? x->next2->sub2 : nullptr;
        const int32_t size = description ? description->count : 0;
        if (description && element->value && size == 2) {
            word(v3_tag_word(v3_rec_short, *static_cast<const uint16_t*>(element->value)));
            // The same step back as in fil_write_pars: the typed form overwrites the raw short, or
            // the raw one stays if nothing was written.
            v3_output_buffer->move(-2);
            const int32_t at = v3_output_buffer->get_position();
            appl_write_value(description, 2, element->value);
            if (v3_output_buffer->get_position() == at)
                v3_output_buffer->move(2);
        } else if (description && element->value && size > 0) {
            word(v3_tag_word(v3_rec_value, static_cast<uint32_t>(rounded4(size))));
            appl_write_value(description, rounded4(size), element->value);
        }
    }
    if (element->parameters)
        fil_write_pars(element, element->parameters, element->definition ? element->definition->sub2 : nullptr, false);
}

namespace {

// Layers go out before the elements, whose records name their layer only by number. The first zero
// word ends the layers and elements, and the second ends the model's own parameters, so the order
// must stay in step with the reading side.
void write_model(v3_element* model)
{
    output_header(model);
    output_userdesc(model);
    output_layer(model);
    const v3_rule_node* layer_type = v3_special().layer;
    // The two walks share this global; it is put back so that a walk already under way in the
    // caller keeps its own stop state.
    const bool stop = v3_walk_stop;
    v3_traverse(model, nullptr, layer_type, 2, 0, false, [](v3_element* layer) { output_layer(layer); });
    v3_for_each_to_write(model, [](v3_element* e) { fil_output_prim(e); });
    v3_walk_stop = stop;
    word(0);
    const v3_layer_record* r = v3_layer_of(model);
    fil_write_pars(model, r ? r->user_parameters : nullptr, model->definition ? model->definition->sub2 : nullptr, false);
    word(0);
}

// Creates a new file of that name exclusively; a stale file of the name
// (not a directory) is removed once and the creation tried again.
int create_exclusively(const std::string& path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) {
        struct stat status;
        // lstat looks at the name itself and not at what a symbolic link points to, so a link is
        // removed and its target stays untouched.
        if (lstat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode) && unlink(path.c_str()) == 0)
            fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    }
    return fd;
}

std::string last_component(const std::string& path)
{
    auto cut = path.find_last_of('/');
    if (cut == std::string::npos)
        cut = path.find_last_of('\\');
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Swaps the ending: "part.top" becomes "part.tmp". A name shorter than three characters gets the
// letters appended.
std::string with_last_three(const std::string& name, const char* letters)
{
    return name.size() >= 3 ? name.substr(0, name.size() - 3) + letters : name + letters;
}

} // namespace

// Redirects the global buffer and descriptor for one model and puts both back afterwards, so
// output already in progress can go on. The descriptor stays open and belongs to the caller.
void fil_write_model_to(v3_element* model, int fd)
{
    mif_buffer_class* previous = v3_output_buffer;
    const int previous_fd = v3_fil_output_fd;
    auto buffer = std::make_unique<v3_fil_buffer_class>(100000);
    v3_output_buffer = buffer.get();
    v3_fil_output_fd = fd;
    write_model(model);
    // The remainder must leave the buffer while the globals still point to this file.
    buffer->flush_rest();
    v3_output_buffer = previous;
    v3_fil_output_fd = previous_fd;
}

// Writes the model to a temporary file beside the target and renames it only when everything is on
// disk. Returns true only if that rename succeeded; on failure the former model file stays in
// place.
bool fil_write_all(v3_element* model, const char* name)
{
    if (!model || !name)
        return false;
    v3_layer_record* r = v3_layer_of(model);
    // A running kex program is not asked, and the closed flag then keeps its value. Otherwise
    // answer 2 clears the parameters, 3 closes the model, and any other answer opens it.
    if (r && r->user_parameters && !v3_kex_running()) {
        switch (v3_dialog().message(v3_prompt_text(11))) {
        case 2: v3_clear_model_parameters(model); break;
        case 3: r->closed = 1; break;
        default: r->closed = 0; break;
        }
    }
    // Tested anew, because answer 2 may have removed the parameters.
    if (r && r->user_parameters)
        v3_mark_parameters_deleted(r->user_parameters);

    std::string final_name = name;
    if (v3_is_logical_path(final_name.c_str()))
        final_name = v3_resolve_filename(final_name);
    // The comparison is exact: "part" becomes "part.top", but "part.TOP" becomes "part.TOP.top".
    if (final_name.size() < 4 || final_name.compare(final_name.size() - 4, 4, ".top") != 0)
        final_name += ".top";
    // Kept because final_name may move to the private directory, while the messages must still
    // name the file that was asked for.
    const std::string first_formed = final_name;
    std::string temporary = with_last_three(final_name, "tmp");
    int fd = create_exclusively(temporary);
    if (fd < 0) {
        // The model's directory cannot take the file: the per-user directory.
        const std::string directory = v3_private_directory();
        if (!directory.empty()) {
            final_name = directory + "/" + last_component(first_formed);
            // The temporary file moves along with the target, since a rename works only within one
            // file system.
            temporary = with_last_three(final_name, "tmp");
            fd = create_exclusively(temporary);
        }
        if (fd < 0) {
            v3_system_error("output");
            mes_printf("can't open %s\n", first_formed.c_str());
            return false;
        }
        mes_printf("writing on file %s\n", final_name.c_str());
        v3_dialog_confirm_with_text(v3_prompt_text(133), first_formed);
        v3_dialog().clear_status_text();
        v3_dialog().show_status_text(std::string(v3_prompt_text(90)) + final_name);
        if (!v3_flags().batch)
            for (int volume : {-100, -50, 0, 50})
                v3_dialog().ring_bell(volume);
    }

    fil_written_elements = 0;
    // Cleared before the applications and the event program run, so that an error raised from here
    // on is seen by the check after writing.
    fil_write_error = false;
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_request(a, model, 5);
    fil_run_event_program(model, 3);
    fil_write_model_to(model, fd);
    // The data must reach the disk before the rename; otherwise a crash could leave the model's
    // name on an incomplete file. A failed sync therefore counts as a write error.
    const bool synced = fsync(fd) == 0;
    close(fd);

    bool written = false;
    if (fil_write_error || !synced) {
        fil_write_error = true;
        if (unlink(temporary.c_str()) != 0)
            mes_printf("\n Could not remove %s \n", temporary.c_str());
        if (!v3_flags().batch)
            v3_dialog().ring_bell(0);
    } else {
        // The new file takes the name in one step: until then the model's
        // file is what it was.
        written = fil_replace_file(temporary, final_name) == 0;
        if (written)
            mes_printf("%d elements written on file %s\n", fil_written_elements, final_name.c_str());
        else
            mes_printf("file %s not written\n", final_name.c_str());
    }
    // The closing request and event follow a failed write too, so they pair with the opening ones
    // but do not prove success.
    for (int a = 0; a <= v3_tables().last_application; ++a)
        appl_request(a, model, 4);
    fil_run_event_program(model, 4);
    return written;
}

// Returns 0 after the rename and -1 otherwise. When all 1000 attempts fail, the new file is
// deleted and the old one keeps its name.
int fil_replace_file(const std::string& new_name, const std::string& final_name)
{
    if (access(new_name.c_str(), R_OK) != 0)
        return -1;
    for (int attempt = 0; attempt < 1000; ++attempt)
        if (std::rename(new_name.c_str(), final_name.c_str()) == 0) {
            // The rename changes the directory, so the directory is synced too for the new name to
            // survive a crash.
            fut_sync_directory_of(final_name.c_str());
            return 0;
        }
    mes_printf("\nCould not rename %s into %s file\n", new_name.c_str(), final_name.c_str());
    unlink(new_name.c_str());
    return -1;
}
