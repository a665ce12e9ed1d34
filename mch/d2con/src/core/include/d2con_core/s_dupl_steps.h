#pragma once

// The steps of the duplication tool on single objects and groups.

#include "dbm/dbm_defs.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class D2con_vector;

// Objects with the creating action they had.
using dupl3_creations = std::vector<std::pair<Zor_object*, Zor_action*>>;

// An object of a model (not of the global basket that models share).
bool dupl3_is_local(const Zor_object* o);
// A global object of its model (a fixed number of an application on the
// object or its creating action: the first world, the zero length...):
// never copied, a copy refers to it.
bool dupl3_is_model_global(const Zor_object* o);
// The objects that the creating action and the parameter sequence of an
// object refer to.
std::vector<Zor_object*> dupl3_inputs_of(Zor_object* o);
// Every object of the basket and of its layers, hidden ones too.
void dupl3_collect_all(Zor_basket_rec* basket, std::vector<Zor_object*>& into);

// The roots that one move of a copy takes, so that nothing is moved twice.
// A hidden object the paste brought (`brought`), outside the copy, that does
// not move and that only roots are built on (the border of a cut) becomes a
// root itself; a root whose drawn inputs are all roots or built on roots
// alone is left out: it follows them. Were it moved too, its move would
// count once more whenever its inputs are evaluated before it, as a loaded
// model evaluates them.
void dupl3_move_what_roots_stand_on(std::vector<Zor_object*>& roots, const std::vector<Zor_object*>& brought_in_order,
                                    const std::unordered_set<Zor_object*>& brought,
                                    const std::unordered_set<Zor_object*>& in_copy,
                                    const std::function<bool(Zor_object*)>& moves);

// A hidden absolute copy of the vector in the basket: copies do not move
// when the vector they were placed by changes. None when it cannot be made.
// With `times` above 1 a plain translation is made `times` as long (the
// vector applied that many times); any other vector is copied as it is.
Zor_object* dupl3_vector_copy(Zor_basket_rec* basket, D2con_vector* vector, int times = 1);
// One "apply_tsf" of the vector over the objects of a type it takes; true
// when there was none or it ran.
bool dupl3_apply_vector(Zor_basket_rec* basket, Zor_object* vector, const std::vector<Zor_object*>& objects);
// The same, giving the action closed (none when it took nothing or could
// not be made); `ran` as the answer above.
Zor_action* dupl3_apply_vector_action(Zor_basket_rec* basket, Zor_object* vector,
                                      const std::vector<Zor_object*>& objects, bool& ran);

// A group object made by "group_create" in the basket, named as its list;
// none when it could not be made.
Zor_object* dupl3_create_named_group(Zor_basket_rec* basket, const std::vector<Zor_object*>& objects,
                                     const char* name);
// The group is left hidden, unnamed and empty.
void dupl3_clear_named_group(Zor_object* group);

// Hours, minutes and seconds of the local time and a blank, for the
// debug lines of the duplication steps.
std::string dupl3_time_text();
