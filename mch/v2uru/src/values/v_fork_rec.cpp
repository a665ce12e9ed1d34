/*
 * Stores a text frame of the kind fork, box or none, together with its lines. The lines form a
 * singly linked list in which each line owns the next, and the appender adds to its end without
 * walking it again. File and script readers build lines through the appender, and copying does the
 * same, so each record has its own lines.
 */
#include "v2uru_values/v_fork_rec.h"

#include "s_record_io.h"

#include "kex/kex_symbol.h"
#include "runtime/zor_version.h"

#include <cstring>

// Lines come from a record pool. A derived class of another size does not fit the pool's slots and
// goes to the global heap; delete makes the same test, so memory returns to where it came from.
void* fork_str_rec::operator new(std::size_t size)
{
    return size == sizeof(fork_str_rec) ? basic_record_pool<fork_str_rec>("fork_str_rec").mem_new()
                                        : ::operator new(size);
}

void fork_str_rec::operator delete(void* record, std::size_t size) noexcept
{
    if (size == sizeof(fork_str_rec))
        basic_record_pool<fork_str_rec>("fork_str_rec").mem_free(record);
    else
        ::operator delete(record);
}

fork_str_rec::~fork_str_rec()
{
    // Line by line, not by recursion: a long list read from a file must not
    // exhaust the stack.
    std::unique_ptr<fork_str_rec> rest = std::move(next_);
    // Each line gives up its successor before it is deleted, so its own destructor finds nothing
    // left to follow.
    while (rest != nullptr)
        rest = rest->take_next();
}

// Moves to the empty slot behind the last line, so new lines follow those already there. The
// appender points into the list: clear the list before creating one, not while it is in use.
fork_line_appender::fork_line_appender(std::unique_ptr<fork_str_rec>& lines) : end_(&lines)
{
    while (*end_ != nullptr)
        end_ = &(*end_)->next_slot();
}

fork_str_rec* fork_line_appender::append()
{
    *end_ = std::make_unique<fork_str_rec>();
    fork_str_rec* added = end_->get();
    end_ = &added->next_slot();
    return added;
}

fork_rec& fork_rec::operator=(const fork_rec& other)
{
    // Without this test clear() would delete the lines that are about to be copied.
    if (this == &other)
        return *this;
    w_fork = other.w_fork;
    clear();
    fork_line_appender add(lines);
    for (const fork_str_rec* line = other.lines.get(); line != nullptr; line = line->next())
        add.append()->text = line->text;
    return *this;
}

int32_t fork_rec::line_count() const
{
    int32_t n = 0;
    for (const fork_str_rec* line = lines.get(); line != nullptr; line = line->next())
        ++n;
    return n;
}

bool fork_rec::same_lines(const fork_rec& other) const
{
    const fork_str_rec* a = lines.get();
    const fork_str_rec* b = other.lines.get();
    for (; a != nullptr && b != nullptr; a = a->next(), b = b->next())
        if (!(a->text == b->text))
            return false;
    // Both lists must have ended together; if one is merely the beginning of the other they
    // differ.
    return a == nullptr && b == nullptr;
}

BASIC_DEFINE_POOL(V2uru_fork_rec, "fork_rec")

V2uru_fork_rec::V2uru_fork_rec() = default;
V2uru_fork_rec::~V2uru_fork_rec() = default;

V2uru_fork_rec& V2uru_fork_rec::operator=(const V2uru_fork_rec& other)
{
    fork_rec::operator=(other);
    return *this;
}

BASIC_MEMBER_COPY(V2uru_fork_rec)

V2URU_NODE_OF(V2uru_fork_rec, v2uru_node_index::fork_rec)

// Two forks are equal when kind and lines are.
D2CON_COMPARISON(V2uru_fork_rec, w_fork == o.w_fork && same_lines(o))

namespace {
// The file's kind byte: 1 fork, 2 box, 0 anything else.
char kind_byte(int32_t kind)
{
    return static_cast<char>(kind == fork_rec::kind_fork || kind == fork_rec::kind_box ? kind : fork_rec::kind_no);
}
}  // namespace

zor_boolean V2uru_fork_rec::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // The count goes before the texts, since the reader needs it to know where the lines end.
    Zor_mif_buffer_class* out = basic_out(output);
    if (out == nullptr || !out->put_char(kind_byte(w_fork)) || !out->put_int(line_count()))
        return false;
    for (const fork_str_rec* line = lines.get(); line != nullptr; line = line->next())
        if (!out->put_string(line->text))
            return false;
    return true;
}

zor_boolean V2uru_fork_rec::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    V2uru_payload in(input);
    const uint8_t kind = in.byte();
    const int32_t n = in.i32();
    if (!in.ok() || n < 0)
        return false;
    // The lines are read before they replace the record's own.
    fork_rec read;
    fork_line_appender add(read.lines);
    // Stops at the first failed read, so a count larger than the payload does not go on allocating
    // lines.
    for (int32_t i = 0; i < n && in.ok(); ++i)
        add.append()->text = in.text();
    if (!in.ok())
        return false;
    // A kind byte above box is ignored and the record keeps its kind. Likewise a count of 0 leaves
    // the old lines in place.
    if (kind <= kind_box)
        w_fork = kind;
    if (n > 0)
        lines = std::move(read.lines);
    return true;
}

void V2uru_fork_rec::WRITE_TO_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    kex_init_group_return(cell);
    if (w_fork == kind_box) {
        v2uru_store_string(cell, "w_box");
        // A box shows its first line alone, or an empty string if it has none.
        v2uru_store_string(cell, lines != nullptr ? lines->text.content() : "");
    } else if (w_fork == kind_fork) {
        v2uru_store_string(cell, "w_fork");
        Kex_symbol_rec texts;
        kex_init_group_return(&texts);
        for (const fork_str_rec* line = lines.get(); line != nullptr; line = line->next())
            v2uru_store_string(&texts, line->text);
        kex_store_group_symbol(cell, &texts);
    } else {
        v2uru_store_string(cell, "w_no");
    }
}

zor_boolean V2uru_fork_rec::READ_FROM_SYMBOL(Kex_symbol_rec* cell, const Dbm_reason*)
{
    V2uru_list items(cell);
    const char* name = nullptr;
    if (!items.is_list || !kex_read_string(items.next(), &name))
        return false;
    // Expects "w_no" alone, "w_box" with one text, or "w_fork" with a list of texts. The kind w_no
    // does not remove the lines.
    if (std::strcmp(name, "w_no") == 0) {
        w_fork = kind_no;
        return !items.more();
    }
    if (std::strcmp(name, "w_box") == 0) {
        w_fork = kind_box;
        clear();
        // The line exists before its text is checked, so a refused text leaves a box with one
        // empty line.
        fork_str_rec* line = fork_line_appender(lines).append();
        Zor_dynstring text;
        if (!kex_read_string(items.next(), &text) || items.more())
            return false;
        line->text = text;
        return true;
    }
    if (std::strcmp(name, "w_fork") != 0)
        return false;
    w_fork = kind_fork;
    V2uru_list texts(items.next());
    if (!texts.is_list)
        return false;
    // The first new line replaces the lines there were.
    if (texts.more())
        clear();
    fork_line_appender add(lines);
    while (Kex_symbol_rec* element = texts.next())
        if (!kex_read_string(element, &add.append()->text))
            return false;
    return true;
}

void V2uru_fork_rec::register_class()
{
    basic_record_pool<V2uru_fork_rec>("fork_rec");
    basic_record_pool<fork_str_rec>("fork_str_rec");
    basic_register_script_type(class_name, {});
    static const Zor_version stamp("mch/v2uru/src/v_fork_rec", __DATE__, __TIME__);
}
