// The attribute in which an object keeps its 3D position for the link to a
// 3D module.

#include "d2con_core/s_d23_position.h"

#include "d2con_core/s_globals.h"

#include "dbm/dbm_attrib.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_id.h"
#include "dbm/zor_object.h"
#include "runtime/mes_print.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

// Reading, writing and deleting must use the same name; models that already hold the attribute are
// found by it.
constexpr const char* attribute = "D23Position";

// What names a position: the model and object numbers find it, and the semantic and owner numbers
// confirm that it is still the same object.
struct Position_numbers {
    uint32_t model = 0;
    uint32_t object = 0;
    int32_t semantic = 0;
    uint32_t owner = 0;
};

Position_numbers numbers_of(const Zor_object& object)
{
    Position_numbers n;
    const Zor_basket_rec* model = object.get_basket();
    n.model = model != nullptr ? model->get_unique_nr() : 0;
    n.object = object.get_unique_nr();
    // An object without an id keeps 0 for both numbers, and the comparison on reading then expects
    // 0 again.
    if (const Zor_id* id = object.get_id()) {
        n.semantic = id->semantic_nr;
        n.owner = id->owner_nr;
    }
    return n;
}

// The attribute's text, in quotes as a string attribute is kept.
std::string text_of(const Position_numbers& n)
{
    // The longest text has 46 characters (three numbers of 10 digits, one of 11, three bars, two
    // quotes), so 64 bytes are enough.
    char text[64];
    std::snprintf(text, sizeof text, "\"%" PRIu32 "|%" PRIu32 "|%" PRId32 "|%" PRIu32 "\"", n.model, n.object,
                  n.semantic, n.owner);
    return text;
}

bool parse(const char* text, Position_numbers& n)
{
    // %n is reached only after the closing quote has matched. Without that quote four numbers are
    // still read, but used stays 0 and text[0] is a quote, so the text is refused; so is anything
    // after the quote.
    int used = 0;
    return std::sscanf(text, "\"%" SCNu32 "|%" SCNu32 "|%" SCNd32 "|%" SCNu32 "\"%n", &n.model, &n.object, &n.semantic,
                       &n.owner, &used) == 4 &&
           text[used] == '\0';
}

}  // namespace

Zor_object* globals_d2con_get_d23_position(Zor_object* object)
{
    if (!d2con_3d_link_on() || object == nullptr)
        return nullptr;
    const char* text = object->get_user_attrib(attribute);
    if (text == nullptr)
        return nullptr;
    Position_numbers wanted;
    if (!parse(text, wanted)) {
        mes_printf("ERROR: globals_d2con_get_d23_position - wrong attrib '%s' found\n", text);
        return nullptr;
    }
    Zor_basket_rec* model = object->get_basket();
    // The position must lie in the object's own basket, as object numbers are looked up there.
    if (model == nullptr || model->get_unique_nr() != wanted.model)
        return nullptr;
    Zor_object* found = model->find_object_by_id(wanted.object, true);
    if (found == nullptr)
        return nullptr;
    // A number used again by another object does not name the position.
    const Position_numbers have = numbers_of(*found);
    return have.semantic == wanted.semantic && have.owner == wanted.owner ? found : nullptr;
}

void globals_d2con_set_d23_position(Zor_object* object, Zor_object* position)
{
    if (!d2con_3d_link_on() || object == nullptr)
        return;
    // Setting no position removes the attribute, so the getter returns null without an error
    // message.
    if (position == nullptr) {
        object->delete_user_attrib(attribute);
        return;
    }
    zor_boolean refused = false;
    object->set_user_attrib(attribute, nullptr, refused, text_of(numbers_of(*position)).c_str(), dbm_attrib_string,
                            false, false);
}
