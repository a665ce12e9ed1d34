#pragma once

// An alternative whose optional the active model supplies decides its
// branch by itself. While one branch of such an alternative is edited and
// the optional object is not of that branch's type, the branch and the
// alternative are made mandatory (their three optional attributes are
// cleared) so that the edited object stands; afterwards the attributes are
// given back as they were.

#include "dbm/dbm_defs.h"

#include <cstdint>

// What dia_make_alt_mandatory changed and dia_restore_alt_optional gives
// back: the two nodes and their attribute words from before.
struct dia_alt_optional_rec {
    zor_node_rec* node = nullptr;
    zor_node_rec* alternative = nullptr;
    uint32_t node_attributes = 0;
    uint32_t alternative_attributes = 0;
};

// Looks the parameter's node up in the action's parameter tree; when the
// innermost alternative that holds it has an optional object in the active
// model that is not of the parameter's object type, clears the optional
// attributes of both nodes, fills `saved` and answers true. False (and
// nothing changed) otherwise.
zor_boolean dia_make_alt_mandatory(Zor_par* par, Zor_action* action, dia_alt_optional_rec* saved);
// With `made` set, gives both nodes their optional attributes back.
void dia_restore_alt_optional(zor_boolean made, const dia_alt_optional_rec* saved);

// The two above for the length of a scope.
class Dia_alt_mandatory_scope {
public:
    Dia_alt_mandatory_scope(Zor_par* par, Zor_action* action) : made_(dia_make_alt_mandatory(par, action, &saved_)) {}
    ~Dia_alt_mandatory_scope() { dia_restore_alt_optional(made_, &saved_); }
    Dia_alt_mandatory_scope(const Dia_alt_mandatory_scope&) = delete;
    Dia_alt_mandatory_scope& operator=(const Dia_alt_mandatory_scope&) = delete;
    zor_boolean made() const { return made_; }

private:
    dia_alt_optional_rec saved_;
    zor_boolean made_;
};
