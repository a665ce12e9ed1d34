/*
 * Turns the bytes of a .rsc file into forms with linked object trees, then names the forms from
 * the .rsd file beside it. rsc_read_files loads the bytes, rsc_build_forms checks the header and
 * runs one Reader per tree, and the Reader recurses through child and sibling numbers, filling an
 * object's data according to its kind. The image strip position is shared by the Readers of one
 * file, so placing goes on from one form to the next. One failed form empties the whole list.
 * Names come last because they are matched against the finished list.
 */
#include "v3_rsc/v3_rsc_file.h"

#include "s_v3_rsc_internal.h"

#include "v3_base/v3_names.h"
#include "v3_base/v3_versions.h"

#include "runtime/fut.h"
#include "runtime/mes_print.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
const V3_source_version version("sysdir/src/rsc", __DATE__, __TIME__);

// A resource file's trees are shallow; a deeper one is taken as damaged
// rather than walked on the stack.
constexpr int max_depth = 64;

// Reads one tree. Once ok_ is false it stays false, so the caller can ask ok() at the end. The
// instance made for the header has null pointers and may use nothing but word().
class Reader {
public:
    Reader(std::span<const uint8_t> bytes, Rsc_form* form, int32_t* strip_x, int32_t* strip_y)
        : bytes_(bytes), form_(form), strip_x_(strip_x), strip_y_(strip_y)
    {
    }
    bool ok() const { return ok_; }

    // Numbers are stored high byte first: 0x01 0x2C gives 300. On failure *value keeps what the
    // caller put there.
    bool word(std::size_t at, uint16_t* value)
    {
        if (at + 2 > bytes_.size())
            return fail();
        *value = static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
        return true;
    }
    // A NUL-terminated string cut to its field; a string that runs to the
    // end of the file ends there.
    bool string(std::size_t at, char* field, std::size_t size, std::size_t* length)
    {
        if (at >= bytes_.size())
            return fail();
        std::size_t n = 0;
        // The test n + 1 < size keeps a place for the NUL, so a longer string is cut without
        // failing: a field of 4 takes ABCDE as ABC.
        while (at + n < bytes_.size() && bytes_[at + n] != 0 && n + 1 < size)
            ++n;
        std::memcpy(field, bytes_.data() + at, n);
        field[n] = 0;
        *length = n;
        return true;
    }

    // The chain of siblings from object k on; the chain ends at the
    // parent's number (or 0xFFFF).
    Rsc_object* build(std::size_t root, uint16_t k, uint16_t parent_number, Rsc_object* parent, int depth)
    {
        Rsc_object* first = nullptr;
        Rsc_object* last = nullptr;
        // The root comes in with parent number 0 and a null parent; a next of 0xFFFF ends its
        // chain here, while a child chain usually ends at the break below.
        while (ok_ && k != rsc_none && parent_number != rsc_none) {
            uint16_t next = rsc_none, head = rsc_none;
            Rsc_object* object = one(root, k, parent, depth, &next, &head);
            if (!object)
                return nullptr;
            (last ? last->next : first) = object;
            last = object;
            // The object pointer is held while the recursion appends more objects, so
            // form_->objects must not move its elements as it grows. A head of 0xFFFF gives an
            // empty chain, not a failure.
            object->child = build(root, head, k, object, depth + 1);
            if (next == parent_number)
                break;
            k = next;
        }
        // After a failure the objects already made stay in the form, unlinked from the caller,
        // until rsc_build_forms drops the form.
        return ok_ ? first : nullptr;
    }

private:
    Rsc_object* one(std::size_t root, uint16_t k, Rsc_object* parent, int depth, uint16_t* next, uint16_t* head)
    {
        const std::size_t at = root + 24u * k;
        // The seen_ test stops a file whose numbers lead back to an object already taken, which
        // would otherwise loop. The size test covers all 24 bytes of the record, so the word()
        // calls below cannot fail and their results are not tested.
        if (depth > max_depth || !seen_.insert(k).second || at + 24 > bytes_.size()) {
            fail();
            return nullptr;
        }
        Rsc_object* object = &form_->objects.emplace_back();
        object->number = static_cast<int16_t>(k);
        object->parent = parent;
        uint16_t x = 0, y = 0, w = 0, h = 0, spec = 0;
        word(at, next);
        word(at + 2, head);
        word(at + 6, &object->kind);
        word(at + 8, &object->flags);
        word(at + 10, &object->state);
        word(at + 14, &spec);
        word(at + 16, &x);
        word(at + 18, &y);
        word(at + 20, &w);
        word(at + 22, &h);
        // The kind has to change before data() runs, since data() chooses the record by kind, and
        // rsc_expand_scroll_objects later looks for scroll_menu.
        if ((object->kind == rsc_kind::box || object->kind == rsc_kind::invisible_box) &&
            (object->flags & rsc_flag::scroll_marker))
            object->kind = rsc_kind::scroll_menu;
        object->x = rsc_coordinate(x, 8);
        object->y = rsc_coordinate(y, 16);
        object->width = rsc_coordinate(w, 8);
        object->height = rsc_coordinate(h, 16);
        // A size of one pixel, stored as 0x0100, is taken as no size at all.
        if (object->width == 1)
            object->width = 0;
        if (object->height == 1)
            object->height = 0;
        // The shift is made on the root alone; rsc_build_forms later takes the window position off
        // the same two fields.
        if (k == 0 && !parent) {
            object->x += 250;
            object->y += 100;
        }
        data(object, at, spec);
        return object;
    }

    bool fail()
    {
        ok_ = false;
        return false;
    }

    // For strings, text records and images, spec is an offset from the start of the file. For
    // boxes the same two bytes are the second half of the frame, which is therefore read from
    // offset 12.
    void data(Rsc_object* object, std::size_t at, uint16_t spec)
    {
        switch (object->kind) {
        case rsc_kind::box:
        case rsc_kind::invisible_box:
        case rsc_kind::box_char:
            object->data = rsc_decode_frame(&bytes_[at + 12]);
            break;
        case rsc_kind::scroll_menu:
            object->data = Rsc_scroll{rsc_decode_frame(&bytes_[at + 12]), nullptr, nullptr};
            break;
        case rsc_kind::image: {
            Rsc_image image;
            uint16_t width_bytes = 0, lines = 0, colour = 0;
            if (!word(spec + 4u, &width_bytes) || !word(spec + 6u, &lines) || !word(spec + 12u, &colour))
                return;
            image.width = 8 * width_bytes;
            image.height = lines;
            image.colour = colour;
            // Images are placed side by side in the strip; one that would pass the right edge
            // starts a new row 50 lines lower.
            if (*strip_x_ + image.width > rsc_image_strip_width) {
                *strip_x_ = 0;
                *strip_y_ += 50;
            }
            image.x = *strip_x_;
            image.y = *strip_y_;
            *strip_x_ += image.width;
            object->width = image.width;
            object->height = image.height;
            object->data = image;
            break;
        }
        case rsc_kind::button:
        case rsc_kind::string:
        case rsc_kind::title: {
            Rsc_string text;
            std::size_t length = 0;
            if (!string(spec, text.text, sizeof text.text, &length))
                return;
            text.length = static_cast<uint16_t>(length);
            object->data = text;
            break;
        }
        case rsc_kind::text:
        case rsc_kind::boxed_text:
        case rsc_kind::formatted_text:
        case rsc_kind::formatted_boxed_text:
            object->data = text_record(spec);
            break;
        default:
            break;
        }
    }

    Rsc_text text_record(std::size_t at)
    {
        Rsc_text text;
        uint16_t text_at = 0, templ_at = 0, valid_at = 0;
        if (!word(at + 2, &text_at) || !word(at + 6, &templ_at) || !word(at + 10, &valid_at) ||
            !word(at + 12, &text.font) || at + 24 > bytes_.size())
            return text;
        std::size_t text_length = 0, templ_length = 0, valid_length = 0;
        if (!string(text_at, text.text, sizeof text.text, &text_length) ||
            !string(templ_at, text.templ, sizeof text.templ, &templ_length) ||
            !string(valid_at, text.validation, sizeof text.validation, &valid_length))
            return text;
        // A text record keeps its frame in two places. The bytes are put in the order
        // rsc_decode_frame wants: character, thickness, a byte it does not read, then pattern.
        const uint8_t frame[4] = {bytes_[at + 22], bytes_[at + 23], bytes_[at + 18], bytes_[at + 19]};
        text.frame = rsc_decode_frame(frame);
        // An empty text with this one template starts out as 20 in both fields. The template keeps
        // its length, because two of its characters are overwritten in place.
        if (text_length == 0 && std::strcmp(text.templ, "____________") == 0) {
            std::strcpy(text.text, "20");
            text_length = 2;
            text.templ[0] = '2';
            text.templ[1] = '0';
        }
        text.text_length = static_cast<int32_t>(text_length);
        text.template_length = static_cast<uint16_t>(templ_length);
        text.validation_length = static_cast<uint16_t>(valid_length);
        return text;
    }

    std::span<const uint8_t> bytes_;
    Rsc_form* form_;
    int32_t* strip_x_;
    int32_t* strip_y_;
    bool ok_ = true;
    // One bit for each 16-bit number, so k cannot be out of range. insert returns a pair as
    // std::set does, with second telling whether k is new.
    struct Seen {
        std::vector<bool> bits = std::vector<bool>(65536);
        std::pair<int, bool> insert(uint16_t k)
        {
            const bool fresh = !bits[k];
            bits[k] = true;
            return {k, fresh};
        }
    } seen_;
};

bool read_whole(const std::string& path, std::vector<uint8_t>* bytes, int* status)
{
    // Another kind of file (a FIFO, a device, a folder) is refused before
    // anything waits on it; a file far beyond what 16-bit offsets and form
    // numbers can address is not read.
    constexpr off_t most = off_t(16) << 20;
    const int fd = fut_open_regular_file(path.c_str());
    if (fd < 0) {
        *status = errno == EISDIR || errno == EINVAL ? rsc_status_read : rsc_status_open;
        return false;
    }
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && info.st_size <= most;
    if (ok) {
        bytes->resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        // read may return less than was asked for, so the loop goes on from done. A 0 before the
        // full size means that the file got shorter and counts as an error. An empty file needs no
        // pass and succeeds.
        while (ok && done < bytes->size()) {
            const ssize_t n = read(fd, bytes->data() + done, bytes->size() - done);
            if (n <= 0)
                ok = false;
            else
                done += static_cast<std::size_t>(n);
        }
    }
    close(fd);
    *status = ok ? rsc_status_ok : rsc_status_read;
    return ok;
}

} // namespace

void rsc_no_action(Rsc_form*, Rsc_object*) {}

// The low byte counts character cells and the high byte adds pixels: 0x0302 with a cell of 8 is 3
// + 8 * 2 = 19.
int32_t rsc_coordinate(uint16_t word, int32_t cell) { return (word >> 8) + cell * (word & 0xFF); }

Rsc_frame rsc_decode_frame(const uint8_t* bytes)
{
    Rsc_frame frame;
    frame.character = bytes[0];
    // Bytes 0 to 4 are an inside thickness; larger ones stand for negative numbers, so 254 gives
    // thickness 2 with inside false.
    if (bytes[1] < 5) {
        frame.thickness = bytes[1];
        frame.inside = true;
    } else {
        frame.thickness = static_cast<uint16_t>(256 - bytes[1]);
        frame.inside = false;
    }
    // Bits 4 to 6 hold the pattern and the top bit means opaque: 0xA0 gives pattern 2, not
    // transparent.
    frame.pattern = static_cast<uint16_t>((bytes[3] >> 4) & 7);
    frame.transparent = !(bytes[3] & 0x80);
    return frame;
}

bool rsc_build_forms(std::span<const uint8_t> rsc, const std::string& file_name, Rsc_form_list* list,
                     const Rsc_placement& placement)
{
    list->forms.clear();
    Reader header(rsc, nullptr, nullptr, nullptr);
    uint16_t tree_index = 0, trees = 0, unused = 0;
    // The words at 2 and 34 are read just to prove that the 36-byte header is there; their values
    // are not used.
    bool ok = header.word(2, &unused) && header.word(18, &tree_index) && header.word(22, &trees) &&
              header.word(34, &unused);
    int32_t strip_x = 0, strip_y = 0;
    for (uint16_t i = 0; ok && i < trees; ++i) {
        uint16_t root = 0;
        // An index entry has four bytes, of which the lower two are taken as the offset of the
        // root.
        if (!header.word(tree_index + 4u * i + 2, &root)) {
            ok = false;
            break;
        }
        auto form = std::make_unique<Rsc_form>();
        form->number = i;
        // Object numbers start again at 0 in each tree, so each needs a Reader with a fresh seen_,
        // while strip_x and strip_y run on.
        Reader reader(rsc, form.get(), &strip_x, &strip_y);
        form->root = reader.build(root, 0, 0, nullptr, 0);
        if (!reader.ok() || !form->root) {
            ok = false;
            break;
        }
        // The expansion rewrites child chains, so it has to wait until the whole tree is linked.
        rsc_expand_scroll_objects(form.get(), form->root);
        if (!list->forms.empty())
            list->forms.back()->next = form.get();
        list->forms.push_back(std::move(form));
    }
    if (!ok) {
        list->forms.clear();
        mes_printf("damaged resource file %s\n", file_name.c_str());
        return false;
    }
    for (auto& form : list->forms) {
        form->root->x -= placement.window_x;
        form->root->y -= placement.window_y;
    }
    return true;
}

void rsc_apply_names(std::span<const uint8_t> rsd, Rsc_form_list* list)
{
    if (rsd.size() < 2)
        return;
    // The count lies in the first two bytes of record 0, whose own fields are read from byte 4 on.
    const std::size_t count = static_cast<std::size_t>(rsd[0] << 8 | rsd[1]);
    Rsc_form* form = list->first();
    for (std::size_t j = 0; j < count && form && 16 * j + 16 <= rsd.size(); ++j) {
        const uint8_t* record = &rsd[16 * j];
        const int kind = record[6] << 8 | record[7];
        if (kind != 2 && kind != 3)
            continue;
        // Records must come in the order of the forms. The first one with another form's number
        // ends the naming, and the forms from there on get no name.
        if ((record[4] << 8 | record[5]) != form->number)
            break;
        const char* name = reinterpret_cast<const char*>(record + 8);
        // A name of 8 characters fills its field without a NUL, hence the limit.
        form->name.assign(name, strnlen(name, 8));
        form = form->next;
    }
}

void rsc_read_files(std::string* name, Rsc_form_list* list, int* status, const Rsc_placement& placement)
{
    list->forms.clear();
    // The caller's name becomes the resolved path without an extension, even if reading then
    // fails.
    const std::string path = v3_resolve_filename("#/v3x/" + *name);
    *name = path;
    std::vector<uint8_t> bytes;
    if (!read_whole(path + ".rsc", &bytes, status)) {
        mes_printf("error in make_buffer from %s\n", (path + ".rsc").c_str());
        return;
    }
    if (!rsc_build_forms(bytes, path + ".rsc", list, placement)) {
        *status = rsc_status_damaged;
        return;
    }
    // The forms hold copies of their strings, so the buffer can be used again. *status now tells
    // how the .rsd read went: if that fails, the forms stay in the list without names.
    if (read_whole(path + ".rsd", &bytes, status))
        rsc_apply_names(bytes, list);
}

// The search takes an object, then everything below it, then its next sibling, and the first match
// wins. A null object gives null.
Rsc_object* rsc_find_object(int number, Rsc_object* object)
{
    for (; object; object = object->next) {
        if (object->number == number)
            return object;
        if (Rsc_object* found = rsc_find_object(number, object->child))
            return found;
    }
    return nullptr;
}

Rsc_object* rsc_form_object(Rsc_form* form, int number) { return form ? rsc_find_object(number, form->root) : nullptr; }

// The form still belongs to the list, so the pointer is dead once the list is cleared, as the next
// rsc_build_forms on it does.
Rsc_form* rsc_find_form(const Rsc_form_list& list, int number)
{
    for (const auto& form : list.forms)
        if (form->number == number)
            return form.get();
    return nullptr;
}
