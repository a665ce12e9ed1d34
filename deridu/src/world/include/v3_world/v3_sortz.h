#pragma once

// Drawing order by z level: elements whose parameter "z" refers to a z
// element (a number element whose value is the level) are drawn level by
// level, the special elements ("spec" = 6) in a phase of their own, all
// others in list order; the whole order can be reversed (output devices
// that need it). The order is computed here and each element handed to
// the caller's drawing function; nothing is drawn here. Process-wide
// state; one call at a time (a drawing function that starts another call
// gets nothing drawn).

#include <functional>
#include <vector>

struct v3_element;

// An element type: primitive number and application number.
struct sortz_type {
    int primitive = 0;
    int application = 0;
    friend bool operator==(const sortz_type&, const sortz_type&) = default;
};
using sortz_type_list = std::vector<sortz_type>;

// The primitive of sub-model elements, which is never a plain type.
inline constexpr int sortz_submodel_primitive = 49;
// The "spec" value of a special element.
inline constexpr int sortz_special_value = 6;

// What the drawing application supplies: its elements (passed through,
// never looked into here) and their parameters and values.
class Sortz_model {
public:
    virtual ~Sortz_model() = default;
    virtual v3_element* current_model() = 0;
    virtual sortz_type element_type(v3_element* element) = 0;
    // The model's own z elements, its sub-model elements, and its own
    // elements of the given types, each in walk order.
    virtual void for_each_z_element(v3_element* model, const std::function<void(v3_element*)>& f) = 0;
    virtual void for_each_submodel(v3_element* model, const std::function<void(v3_element*)>& f) = 0;
    virtual void for_each_of_types(v3_element* model, const sortz_type_list& types,
                                   const std::function<void(v3_element*)>& f) = 0;
    // The element's dependents in dependent-list order.
    virtual void for_each_dependent(v3_element* element, const std::function<void(v3_element*)>& f) = 0;
    // Whether the element's parameter "z" refers to the z element, directly
    // or through the parameter binding of a sub-model instance.
    virtual bool z_refers_to(v3_element* element, v3_element* z) = 0;
    // The z element that the element's parameter "z" refers to, or null.
    virtual v3_element* z_parameter(v3_element* element) = 0;
    // Visible, and so are all sub-models that contain it up to the current
    // model.
    virtual bool visible(v3_element* element) = 0;
    // The z element's value (the level); false when it has none.
    virtual bool z_value(v3_element* z, double* level) = 0;
    // The sub-model element's value could be fetched.
    virtual bool submodel_value(v3_element* submodel) = 0;
    // The value of the element's "spec" parameter; -1 without one.
    virtual int special_parameter(v3_element* element) = 0;
};

// The drawing application's type lists: the z types, the first-pass z
// types among them (drawn first within a level, last in reverse mode) and
// the special types.
void sortz_set_types(const sortz_type_list& z_types, const sortz_type_list& first_pass_types,
                     const sortz_type_list& special_types);

// Set by the output devices that need the reversed order.
bool& sortz_reverse();
// True while the special elements are handed on.
bool sortz_special_phase();

using sortz_draw_function = std::function<void(v3_element*)>;
// Hands the elements of the model (with its sub-models) of the requested
// types to `draw` in drawing order; with a selection only its elements and
// the contents of the sub-models in it. False, nothing drawn, for a call
// inside a running one.
bool sortz_draw_model(Sortz_model& source, v3_element* model, const std::vector<v3_element*>* selection,
                      const sortz_type_list& requested, const sortz_draw_function& draw);
// The z level: the value of the z element, when a visible dependent's "z"
// refers to it; false otherwise.
bool sortz_z_level(Sortz_model& source, v3_element* z, double* level);
