// The image value's value operations and its record in the model file.

#include "basic_image/v_image.h"
#include "v_image_internal.h"

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "file_io/his_entry.h"
#include "runtime/fau.h"
#include "runtime/mes_print.h"
#include "runtime/mif_buffer.h"

#include <algorithm>
#include <cstring>

namespace {
// The smallest record a stored version can have: the dummy byte, an empty
// history entry (number and seven empty texts), an empty note, V, K, the
// header, N and Q.
constexpr int32_t min_record_bytes = 1 + 4 + 7 + 1 + 4 + 4 + 11 * 4 + 4 + 4;
// The model image holds versions and they hold none; a few levels more are
// tolerated, a chain deeper than this is a damaged or hostile record.
constexpr int max_version_nesting = 4;
// Depth of the stored version being read: 0 for the outermost record, raised by read_record around
// its loop over the nested ones. Every return from read_record must leave it as it was found, or
// later reads would hit the nesting limit too early.
int nesting = 0;
// Set while value_to_buffer writes: nothing written is reset afterwards.
int keep_contents = 0;

// Writes bytes (or as many zero bytes) in pieces that fit any output block.
zor_boolean put_block(Zor_mif_buffer_class* out, const char* bytes, int32_t length, zor_boolean zeros)
{
    // Its size is also the piece size, so a run of zeros of whatever length needs no buffer of its
    // own.
    static const char zero_piece[4096] = {};
    zor_boolean ok = true;
    // A length of 10000 goes out as 4096, 4096 and 1808 bytes. The loop stops at the first piece
    // the buffer refuses; a length of 0 writes nothing and succeeds.
    for (int32_t done = 0; done < length && ok;) {
        const int32_t n = std::min<int32_t>(length - done, static_cast<int32_t>(sizeof zero_piece));
        ok = out->put_bytes(zeros || bytes == nullptr ? zero_piece : bytes + done, n);
        done += n;
    }
    return ok;
}

// Bytes left behind the read position. The readers hold each length or count from the record
// against this before they allocate, so a damaged number cannot ask for more memory than the
// record could fill.
int32_t remaining(const Zor_mif_buffer_class* in)
{
    return in->size() - in->get_position();
}

void report_bad(const char* what, long value)
{
    mes_printf("ERROR: Basic_image::read_from_file - %s: %ld\n", what, value);
    mes_flush();
}

// The history entry in its record form, every field checked.
zor_boolean read_entry(Zor_mif_buffer_class* in, Zor_history_entry* entry)
{
    const int32_t number = in->get_int();
    Zor_dynstring fields[7];
    zor_boolean ok = !in->read_error() && number >= -1;
    // After the first failure the && skips the remaining texts, as the read position no longer
    // means anything.
    for (Zor_dynstring& field : fields)
        ok = ok && in->get_string(field);
    if (!ok)
        return false;
    // Only now is the entry touched: an incomplete record leaves its former contents alone.
    entry->reset();
    entry->version = number;
    entry->prompt = fields[0];
    entry->user = fields[1];
    entry->machine = fields[2];
    entry->product_name = fields[3];
    entry->date = fields[4];
    entry->filename = fields[5];
    entry->comment = fields[6];
    entry->data_to_string(true);
    return true;
}

void write_entry(Zor_mif_buffer_class* out, const Zor_history_entry* entry)
{
    // A value without entry (copied from one without) writes an empty one,
    // so that its record still reads back.
    const Zor_history_entry empty;
    const Zor_history_entry& e = entry != nullptr ? *entry : empty;
    out->put_int(e.version);
    // The order must stay that of the fields array in read_entry, since the record carries no
    // names.
    for (const Zor_dynstring* text : {&e.prompt, &e.user, &e.machine, &e.product_name, &e.date, &e.filename, &e.comment})
        out->put_string(*text);
}

// Outcome of the last outermost read_from_file. It stays until the next such read or until it is
// cleared, so a caller clears it first to tell a new result from an old one.
zor_boolean record_read_ok = false;
}  // namespace

// ---- value operations ------------------------------------------------------------------------

void Basic_image::COPY(const Zor_value* source, int)
{
    // The cast gives null for a value of another class, and copy then leaves this value unchanged.
    copy(dynamic_cast<const Basic_image*>(source));
}

zor_boolean Basic_image::READ_FROM_SYMBOL(Kex_symbol_rec*, const Dbm_reason*)
{
    return false;
}

void Basic_image::WRITE_TO_SYMBOL(Kex_symbol_rec*, const Dbm_reason*) {}

zor_boolean Basic_image::READ_FROM_FILE(Zor_fil_model_input_class* input)
{
    return input != nullptr && read_from_file(input->buffer(), input->record_version());
}

zor_boolean Basic_image::WRITE_TO_FILE(Zor_fil_model_output_class* output)
{
    // A missing output becomes a null buffer, which write_to_file answers with false.
    return write_to_file(output != nullptr ? output->buffer() : nullptr, 0);
}

bool Basic_image::operator==(const Zor_value& other) const
{
    if (&other == this)
        return true;
    const auto* image = dynamic_cast<const Basic_image*>(&other);
    if (image == nullptr || other.get_node() != get_node()) {
        fau_severe_error("illegal argument for operator == of value Basic_image");
        return false;
    }
    // The history entry and the pixel buffers are compared by address, not by content: a copy that
    // owns its own entry is not equal to its source.
    return history_entry == image->history_entry && note == image->note && len_version == image->len_version &&
           nr_image_versions == image->nr_image_versions && same_header(image) &&
           data == image->data && cdata == image->cdata && ximage == image->ximage;
}

void Basic_image::copy(const Basic_image* src)
{
    // Copying onto itself has to stop here, because the old versions are freed below before those
    // of the source are read.
    if (src == nullptr || src == this)
        return;
    if (src->history_entry != nullptr) {
        if (history_entry == nullptr)
            history_entry = new Zor_history_entry;
        *history_entry = *src->history_entry;
    } else {
        delete history_entry;
        history_entry = nullptr;
        mes_printf("WARNING: Basic_image::copy - ::history_entry is null - this should never happen\n");
        mes_flush();
    }
    note = src->note;
    free_old_versions(true, false, true);
    // The length is taken over even when no_static_data is false and the bytes are not copied. A
    // length can therefore stand without bytes, which is why write_to_file looks at the pointer as
    // well.
    len_version = src->len_version;
    if (no_static_data && src->version != nullptr && src->len_version > 0) {
        version = new char[static_cast<std::size_t>(src->len_version)];
        std::memcpy(version, src->version, static_cast<std::size_t>(src->len_version));
    }
    nr_image_versions = src->nr_image_versions;
    if (no_static_data && src->image_versions != nullptr && src->nr_image_versions > 0) {
        image_versions = new Basic_image*[static_cast<std::size_t>(src->nr_image_versions)];
        for (int i = 0; i < src->nr_image_versions; ++i) {
            auto* nested = new Basic_image;
            // Must be set before the nested copy, which otherwise would skip the stored bytes and
            // the deeper versions. A null slot in the source becomes an empty image here, not a
            // null slot.
            nested->no_static_data = true;
            nested->copy(src->image_versions[i]);
            image_versions[i] = nested;
        }
    }
    copy_pixeldata(src);
    type = src->type;
    filename = src->filename;
    description = src->description;
    background = src->background;
}

// ---- writing ----------------------------------------------------------------------------------

void Basic_image::write_header(Zor_mif_buffer_class* out) const
{
    if (out == nullptr)
        return;
    // Eleven ints, 44 bytes, in the order in which read_header takes them back.
    for (int v : {width, height, xoffset, format, byte_order, bitmap_unit, bitmap_bit_order, bitmap_pad, depth,
                  bytes_per_line, bits_per_pixel})
        out->put_int(v);
}

void Basic_image::write_colormap(Zor_mif_buffer_class* out)
{
    if (out == nullptr)
        return;
    // Fetched before count_colors runs, so that the warning shows the count the value had on
    // entry.
    const int old_count = nr_of_colors;
    const int count = count_colors();
    if (count != old_count && !is_image_dummy) {
        mes_printf("Warning: Basic_image::write_to_file nr_of_colors has not the expected value\nexpected:%d\nexisting:%d\n",
                   count, old_count);
        mes_flush();
    }
    out->put_int(count);
    if (count == 0)
        return;
    // Keeps the loop inside the table whatever the display reports: -1 colours gives a limit of 0,
    // a number above the table size gives the table size.
    const int limit = std::min(std::max(basic_display_colors, 0), basic_colormap_size);
    for (int i = 0; i < limit; ++i) {
        const Basic_colormap_entry& e = colormap[i];
        // Free entries are left out and the place in the table is not stored: entries at places 3
        // and 7 come back at 0 and 1. The reader takes exactly the count written above, so that
        // count and the entries written must agree.
        if (e.pixel == -1)
            continue;
        out->put_int(e.pixel);
        out->put_int(e.red);
        out->put_int(e.green);
        out->put_int(e.blue);
    }
}

void Basic_image::write_cdata(Zor_mif_buffer_class* out) const
{
    if (out == nullptr)
        return;
    const int32_t size = cdata != nullptr && cdata_size > 0 ? cdata_size : 0;
    out->put_int(size);
    // A dummy keeps its true length but writes zeros, so its record is as long as one with pixels.
    // The extraction of a version relies on this: it accepts a new record only if its length
    // equals tmp_value_len.
    put_block(out, cdata, size, is_image_dummy);
}

void Basic_image::write_strings(Zor_mif_buffer_class* out) const
{
    if (out == nullptr)
        return;
    out->put_string(type);
    out->put_string(filename);
    out->put_string(description);
}

// Writes the parts in the order read_record expects: dummy byte, history entry, note, stored
// version, nested versions, header, colour map, pixels. A change here needs the same change there.
// Unless keep_contents is set, the value is emptied by the write.
zor_boolean Basic_image::write_to_file(Zor_mif_buffer_class* out, int flag)
{
    if (out == nullptr)
        return false;
    zor_boolean ok = out->put_char(is_image_dummy ? 1 : 0);
    write_entry(out, history_entry);
    out->put_string(note);
    // The counts written are those of what is there, so that the record
    // always reads back whatever a copy left in the fields.
    const int32_t v = version != nullptr && len_version > 0 ? len_version : 0;
    out->put_int(v);
    ok = put_block(out, version, v, is_image_dummy) && ok;
    const int32_t k = image_versions != nullptr && nr_image_versions > 0 ? nr_image_versions : 0;
    // Null slots are skipped below, so the count must leave them out: three slots with one null
    // write a 2.
    int32_t present = 0;
    for (int32_t i = 0; i < k; ++i)
        if (image_versions[i] != nullptr)
            ++present;
    out->put_int(present);
    for (int32_t i = 0; i < k; ++i) {
        Basic_image* nested = image_versions[i];
        if (nested == nullptr)
            continue;
        nested->no_static_data = true;
        nested->no_uncompress = true;
        const zor_boolean was_dummy = nested->is_image_dummy;
        // Inside a dummy the nested versions are written as dummies too; their own flag is put
        // back after the write.
        nested->is_image_dummy = is_image_dummy || was_dummy;
        // The call stands left of the && so that a version is still written after an earlier one
        // failed, keeping the number of records equal to the count.
        ok = nested->write_to_file(out, flag) && ok;
        nested->is_image_dummy = was_dummy;
    }
    write_header(out);
    write_colormap(out);
    write_cdata(out);
    if (keep_contents == 0)
        reset();
    return ok;
}

zor_boolean Basic_image::value_to_buffer(char** bytes, int* length)
{
    if (bytes == nullptr || length == nullptr)
        return false;
    *bytes = nullptr;
    *length = 0;
    // A counter, not a flag, so that a call inside another does not switch the reset back on
    // early. Without it, turning the value into bytes would empty it.
    ++keep_contents;
    int32_t n = 0;
    // On success the buffer belongs to the caller, who frees it with delete[].
    const zor_boolean ok = fil_value_to_buffer(this, bytes, &n);
    --keep_contents;
    *length = ok ? n : 0;
    return ok;
}

// ---- reading ----------------------------------------------------------------------------------

zor_boolean Basic_image::read_header(Zor_mif_buffer_class* in)
{
    // One check covers all eleven ints, so the single reads need none.
    if (in == nullptr || remaining(in) < 11 * 4)
        return false;
    for (int* field : {&width, &height, &xoffset, &format, &byte_order, &bitmap_unit, &bitmap_bit_order, &bitmap_pad,
                       &depth, &bytes_per_line, &bits_per_pixel})
        *field = in->get_int();
    // The product is formed in 64 bits: 65536 x 65536 is 4294967296, which would not fit an int,
    // and is refused for exceeding 2147483647.
    if (width < 0 || height < 0 || static_cast<int64_t>(width) * height > INT32_MAX || bytes_per_line < 0) {
        mes_printf("ERROR: Basic_image::read_from_file - impossible image size %d x %d (%d bytes a line)\n", width,
                   height, bytes_per_line);
        mes_flush();
        // The fields were already filled, so the impossible sizes must not stay behind.
        reset_header();
        return false;
    }
    return true;
}

zor_boolean Basic_image::read_colormap(Zor_mif_buffer_class* in)
{
    if (in == nullptr)
        return false;
    const int32_t n = in->get_int();
    // An entry takes four ints, 16 bytes. The table size is tested before the product, which keeps
    // n * 16 small.
    if (in->read_error() || n < 0 || n > basic_colormap_size || n * 16 > remaining(in)) {
        report_bad("impossible number of colours", n);
        return false;
    }
    // Emptied only once the count is accepted; places from n upwards then stay free.
    empty_colormap();
    for (int32_t i = 0; i < n; ++i) {
        Basic_colormap_entry& e = colormap[i];
        e.pixel = in->get_int();
        e.red = static_cast<uint16_t>(in->get_int());
        e.green = static_cast<uint16_t>(in->get_int());
        e.blue = static_cast<uint16_t>(in->get_int());
    }
    nr_of_colors = n;
    return true;
}

zor_boolean Basic_image::read_cdata(Zor_mif_buffer_class* in)
{
    if (in == nullptr)
        return false;
    const int32_t q = in->get_int();
    if (in->read_error() || q < 0 || q > remaining(in)) {
        report_bad("impossible length of the compressed pixels", q);
        return false;
    }
    if (q == 0) {
        // Neither compressed nor plain pixels.
        release_owned_pixels();
        data = nullptr;
        cdata = nullptr;
        data_size = 0;
        cdata_size = 0;
        return true;
    }
    // Ownership passes to the value through set_owned_cdata, so nothing is freed here.
    auto* bytes = new char[static_cast<std::size_t>(q)];
    in->get_bytes(bytes, q);
    set_owned_cdata(bytes, q);
    return true;
}

zor_boolean Basic_image::read_strings(Zor_mif_buffer_class* in)
{
    return in != nullptr && in->get_string(type) && in->get_string(filename) && in->get_string(description);
}

zor_boolean Basic_image::read_from_file(Zor_mif_buffer_class* in, int stored)
{
    const zor_boolean ok = read_record(in, stored);
    // Nested versions go through read_record directly, so this outcome covers the whole record.
    if (nesting == 0)
        record_read_ok = ok;
    return ok;
}

zor_boolean Basic_image::read_record(Zor_mif_buffer_class* in, int stored)
{
    // Lives until the method returns, by whichever path, and then restores the former setting.
    const Basic_x_errors_off x_errors;
    if (in == nullptr)
        return false;
    value_offset = in->get_position();
    // The envelope in front of the value's body: the version byte, then the
    // end-offset word (nested versions keep those of the outer value).
    version_byte_offset = fil_get_value_position() - 5;
    // With the body at position 100, the version byte lies at 95 and the length word at 96 to 99.
    length_word_offset = fil_get_value_position() - 4;
    stored_version = stored;

    // Version 1 has all parts. Version 0 has only header, colour map and pixels, and goes straight
    // on to them.
    if (stored == 1) {
        is_image_dummy = in->get_char() != 0;
        if (history_entry == nullptr)
            history_entry = new Zor_history_entry;
        if (!read_entry(in, history_entry)) {
            mes_printf("ERROR: Basic_image::read_from_file - the history entry is incomplete.\n");
            mes_flush();
            return false;
        }
        if (!in->get_string(note)) {
            report_bad("the note is incomplete at position", in->get_position());
            return false;
        }
        // Comes before the new version is read: the loop below appends at nr_image_versions, which
        // has to start from an empty list.
        free_old_versions(true, false, true);
        const int32_t v = in->get_int();
        if (in->read_error() || v < 0) {
            report_bad("impossible length of the stored version", v);
            return false;
        }
        if (v > remaining(in)) {
            mes_printf("ERROR: Basic_image::read_from_file - attempt to read post EOF.\n");
            mes_printf("       Current position in file: %ld\n", static_cast<long>(in->get_position()));
            mes_printf("       Bytes still to read     : %ld\n", static_cast<long>(v));
            mes_printf("       Length of file          : %ld\n", static_cast<long>(in->size()));
            mes_printf("       Trying to go on.\n");
            mes_flush();
            return false;
        }
        if (v > 0) {
            version = new char[static_cast<std::size_t>(v)];
            in->get_bytes(version, v);
            // Set only when the bytes are there, so that length and pointer agree.
            len_version = v;
        }
        const int32_t k = in->get_int();
        // A record takes at least 73 bytes, so with 730 bytes left a count above 10 is refused
        // before the array is allocated.
        if (in->read_error() || k < 0 || k > remaining(in) / min_record_bytes) {
            report_bad("impossible number of stored versions", k);
            return false;
        }
        // The outermost record is level 0, so versions down to level 4 are read, but one at level
        // 4 may hold none itself.
        if (k > 0 && nesting >= max_version_nesting) {
            report_bad("stored versions nested too deep, at position", in->get_position());
            return false;
        }
        if (k > 0)
            image_versions = new Basic_image*[static_cast<std::size_t>(k)]();
        zor_boolean nested_ok = true;
        ++nesting;
        for (int32_t i = 0; i < k && nested_ok; ++i) {
            auto* nested = new Basic_image;
            nested->no_static_data = true;
            nested->no_uncompress = true;
            nested->clear_after_read = clear_after_read;
            nested_ok = nested->read_record(in, stored);
            // The count grows only with a complete version, so after a failure the array holds the
            // intact ones from the front without gaps.
            if (nested_ok)
                image_versions[nr_image_versions++] = nested;
            else
                delete nested;
        }
        --nesting;
        // Also drops the array when the very first version was damaged.
        if (nr_image_versions == 0) {
            delete[] image_versions;
            image_versions = nullptr;
        }
        if (!nested_ok) {
            mes_printf("ERROR: Basic_image::read_from_file - stored version %d of %d is damaged; %d kept.\n",
                       nr_image_versions + 1, k, nr_image_versions);
            mes_flush();
            return false;
        }
    } else if (stored != 0) {
        // A record of a newer node version: nothing of it is understood.
        return true;
    }

    // The three parts follow each other in the record, so the && order is the reading order and
    // the first failure ends it.
    if (!read_header(in) || !read_colormap(in) || !read_cdata(in))
        return false;
    // Length of the whole body, nested versions included.
    tmp_value_len = in->get_position() - value_offset;
    if (clear_after_read) {
        // The reset would lose the position of the record, which is still needed to replace it in
        // the file's bytes, so it is carried across.
        const int offsets[5] = {value_offset, tmp_value_len, length_word_offset, stored_version, version_byte_offset};
        reset();
        value_offset = offsets[0];
        tmp_value_len = offsets[1];
        length_word_offset = offsets[2];
        stored_version = offsets[3];
        version_byte_offset = offsets[4];
    }
    return true;
}

zor_boolean basic_image_record_read_ok()
{
    return record_read_ok;
}

void basic_image_clear_record_read_ok()
{
    record_read_ok = false;
}

Basic_x_errors_off::Basic_x_errors_off() : saved_(fau_get_x_error_report())
{
    fau_set_x_error_report(false);
}

Basic_x_errors_off::~Basic_x_errors_off()
{
    // Guards of nested records end in reverse order, so the outermost one puts back the setting
    // from before the read.
    fau_set_x_error_report(saved_);
}
