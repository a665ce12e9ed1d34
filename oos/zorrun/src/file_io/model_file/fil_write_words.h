#pragma once

// The writer's most frequent items with their common case inline, for the
// records of objects and actions: a number of the session asked for last,
// a reference to an object of the basket being written in that session,
// the head of a record whose node is not numbered by a session. Anything
// else goes to the out-of-line steps (fil_output.h,
// fil_write_internal.h), which announce a session first; both write the
// same bytes.

#include "file_io/fil_output.h"
#include "model_file/fil_buffer.h"
#include "model_file/fil_format.h"
#include "model_file/fil_state.h"
#include "model_file/fil_write_internal.h"

#include "dbm/zor_node.h"
#include "dbm/zor_object.h"
#include "dbm/zor_value.h"

#include <cstdint>

// The file number of a number of the asked session (fil_file_number).
inline uint32_t fil_asked_file_number(const Fil_write_context& wc, uint32_t number)
{
    const uint32_t file = (wc.asked_file_base | (number & 0xffffu)) & fil_low28;
    return (number & fil_marked) != 0 ? (file | fil_marked) : file;
}

// fil_write_session_numbers: an object without an id record, of the
// session asked for last, has nothing to announce.
inline void fil_put_session_numbers(Zor_object* object)
{
    if (object->get_id() == nullptr && (object->get_unique_nr() >> 16) == fil_wc().asked_session)
        return;
    fil_write_session_numbers(object);
}

inline void fil_put_unique_number(int32_t number)
{
    Fil_write_context& wc = fil_wc();
    const auto n = static_cast<uint32_t>(number);
    if ((n >> 16) != wc.asked_session) {
        fil_write_unique_number(number);
        return;
    }
    wc.buffer->write_word(fil_tag(fil_code_number) | fil_asked_file_number(wc, n));
}

inline void fil_put_reference(Zor_object* object, uint32_t tag)
{
    Fil_write_context& wc = fil_wc();
    if (object == nullptr || object->get_basket() != wc.basket || (object->get_unique_nr() >> 16) != wc.asked_session) {
        fil_write_reference(object, tag);
        return;
    }
    const uint32_t t = tag & 0xF0000000u;
    wc.buffer->write_two_words(t | fil_level_mark, t | fil_asked_file_number(wc, object->get_unique_nr()));
}

[[gnu::always_inline]] inline void fil_put_record_head(const zor_node_rec* node, uint32_t tag, uint8_t flags)
{
    if ((static_cast<uint32_t>(node->number) & fil_marked) != 0) {
        fil_write_record_head(node, tag, flags);
        return;
    }
    fil_wc().buffer->write_word_and_bytes(tag | (static_cast<uint32_t>(node->number) & fil_low28),
                                          static_cast<char>(node->version_nr & 0xff), static_cast<char>(flags));
}

// A value frame's content: the value's own bytes, written under the given
// reason, and the frame's end word patched.
inline void fil_put_value_body(Zor_value* value, int64_t end_word, const Dbm_reason* reason)
{
    Fil_write_context& wc = fil_wc();
    if (value != nullptr) {
        const Dbm_reason* saved = wc.reason;
        wc.reason = reason;
        value->WRITE_TO_FILE(wc.writer);
        wc.reason = saved;
    }
    if (!wc.buffer->patch_word(end_word))
        wc.broken = true;
}

// fil_write_value for a frame whose node is given and not numbered by a
// session: its head in one step.
inline void fil_put_value_frame(Zor_value* value, zor_node_rec* node, uint32_t tag, const Dbm_reason* reason)
{
    if (node == nullptr || (static_cast<uint32_t>(node->number) & fil_marked) != 0) {
        fil_write_value(value, node, tag, reason);
        return;
    }
    const int64_t end_word = fil_wc().buffer->frame_head(
        (tag & 0xF0000000u) | (static_cast<uint32_t>(node->number) & fil_low28), static_cast<char>(node->version_nr & 0xff));
    fil_put_value_body(value, end_word, reason);
}
