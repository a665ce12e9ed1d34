/*
 * Stores a message record in a Zor_mif_buffer_class, reads it back and compares two records.
 * Fields carry no tags, so reading must follow the order of writing: application, number, class,
 * texts.
 */
#include "runtime/mes_io.h"

#include "runtime/mif_buffer.h"

zor_boolean message_io_rec::write_to_file(Zor_mif_buffer_class* buffer) const
{
    if (buffer == nullptr)
        return false;
    // The first failed put stops the rest, but fields already written stay in the buffer.
    bool ok = buffer->put_string(application) && buffer->put_int(number) && buffer->put_int(mes_class);
    for (const Zor_dynstring& text : texts)
        ok = ok && buffer->put_string(text);
    return ok;
}

zor_boolean message_io_rec::read_from_file(Zor_mif_buffer_class* buffer)
{
    if (buffer == nullptr)
        return false;
    message_io_rec read;
    const int32_t start = buffer->get_position();
    bool ok = buffer->get_string(read.application);
    // Checks room for both four-byte integers at once, as get_int's result alone cannot report a
    // failure here.
    if (ok && buffer->would_pass_end(8))
        ok = false;
    if (ok) {
        read.number = buffer->get_int();
        read.mes_class = buffer->get_int();
    }
    for (Zor_dynstring& text : read.texts)
        ok = ok && buffer->get_string(text);
    if (!ok) {
        // With the local record dropped as well, a failed read leaves both position and object as
        // before.
        buffer->set_position(start);
        return false;
    }
    *this = read;
    return true;
}

bool message_io_rec::operator==(const message_io_rec& other) const
{
    if (application != other.application || number != other.number || mes_class != other.mes_class)
        return false;
    for (int i = 0; i < text_count; ++i)
        if (texts[i] != other.texts[i])
            return false;
    return true;
}
