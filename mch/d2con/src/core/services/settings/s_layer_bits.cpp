/*
 * Keeps marker bits of an object in one byte, stored as a string of one character in a user
 * attribute. Setting reads the old byte, changes it and writes it back, while reading treats a
 * missing or empty attribute as no bits at all.
 */
#include "d2con_core/s_layer_bits.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_object.h"

namespace {

// The attribute's byte, or 1 when there is none.
uint8_t layer_byte(const Zor_object* object)
{
    const char* text = object->get_flag(flag_user_attrib) ? object->get_user_attrib(dupl3_layer_bits_attrib) : nullptr;
    return text != nullptr && text[0] != '\0' ? static_cast<uint8_t>(text[0]) : 1;
}

}  // namespace

bool dupl3_get_layer_bits(const Zor_object* object, uint8_t bits)
{
    if (object == nullptr || !object->get_flag(flag_user_attrib))
        return false;
    const char* text = object->get_user_attrib(dupl3_layer_bits_attrib);
    if (text == nullptr || text[0] == '\0')
        return false;
    // All the bits asked for have to be set: a stored 5 answers true for 4 but false for 6.
    return (static_cast<uint8_t>(text[0]) & bits) == bits;
}

void dupl3_set_layer_bits(Zor_object* object, uint8_t bits, bool on)
{
    if (object == nullptr)
        return;
    uint8_t byte = layer_byte(object);
    // Starting without an attribute, setting 4 writes 5 and clearing it again writes 1. The
    // attribute therefore remains after the last mark is gone, until dupl3_remove_layer_bits
    // deletes it.
    byte = on ? static_cast<uint8_t>(byte | bits) : static_cast<uint8_t>(byte & ~bits);
    // The lowest bit keeps the byte from ending the string.
    byte |= 1;
    const char text[2] = {static_cast<char>(byte), '\0'};
    zor_boolean refused = false;
    object->set_user_attrib(dupl3_layer_bits_attrib, nullptr, refused, text, dbm_attrib_string, false, false);
}

void dupl3_remove_layer_bits(Zor_object* object)
{
    if (object != nullptr)
        object->delete_user_attrib(dupl3_layer_bits_attrib);
}
