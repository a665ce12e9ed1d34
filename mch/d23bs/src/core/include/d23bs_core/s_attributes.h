#pragma once

// Reading a user attribute of a model object for the values-from-attributes
// actions. Attributes may refer to other objects whose attribute of the
// same name holds the text; both walks below remember the objects they
// visited and stop at the first one seen twice, so attributes that refer to
// each other end the search instead of looping.

class Zor_object;

// The text of the named attribute: the object's own text, else, when the
// attribute refers to another object, that object's attribute of the same
// name, and so on. None for no attribute, an empty text or a cycle.
const char* d23bs_attribute_text(const Zor_object* object, const char* name);

// What the string action finds for a name on an object (attribute objects
// first, then texts).
struct D23bs_attribute_found {
    enum class Kind { string_object, text, nothing };
    Kind kind = Kind::nothing;
    Zor_object* string_object = nullptr; // a string object: its text is the value, unevaluated
    const char* text = nullptr;          // an attribute text, to be evaluated
};

// Follows the objects the named attribute refers to, from `object` on,
// until one is a string object (`is_string`) or has a text for the name.
D23bs_attribute_found d23bs_find_attribute(Zor_object* object, const char* name, bool (*is_string)(const Zor_object*));
