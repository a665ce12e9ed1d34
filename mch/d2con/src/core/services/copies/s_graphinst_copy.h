#pragma once

// Real copies of a graphical instance's members at one position: each
// copy is a result of the copying action (numbered in the order they are
// made), holds the member's value carried by the position's matrix, and
// takes the member's user attributes; a group's copy holds copies of the
// group's members. A member that does not evaluate is not copied.

#include "gdglib/gdg_matrix.h"

#include <vector>

class Zor_action;
class Zor_object;
class Zor_value;

class D2con_gi_copier {
public:
    D2con_gi_copier(Zor_action* action, Zor_object* world) : action_(action), world_(world) {}

    // The copy of the member under m; none when the member does not
    // evaluate or its value cannot be copied.
    Zor_object* copy(Zor_object* member, const GDGMatrix& m);
    const std::vector<Zor_object*>& copies() const { return copies_; }

private:
    Zor_object* copy_member(Zor_object* member, const GDGMatrix& m);

    Zor_action* action_;
    Zor_object* world_;
    int counter_ = 0;
    std::vector<Zor_object*> copies_;
};

// The value `target` (already a copy of `source`) carried by m: the
// record's own answer to the copy event "group_copy", else the geometric
// records' transformation. False for a value that knows neither.
bool d2con_transform_copied_value(Zor_value* target, const Zor_value* source, const GDGMatrix& m, Zor_object* world);
