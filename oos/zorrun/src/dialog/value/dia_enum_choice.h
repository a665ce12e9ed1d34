#pragma once

// The fields of an enumeration parameter offered while a dialog waits for
// one event: the enumeration's form when its node asks for one, otherwise
// the value column with the current field marked. Both go when the offer
// ends, whichever way the wait ended (a program may also have closed the
// form meanwhile).

#include "dbm/zor_node.h"

#include <X11/Intrinsic.h>

class Zor_action;
class Zor_object;
class Zor_par;

class Dia_enum_choice_offer {
public:
    Dia_enum_choice_offer(Zor_par* par, zor_node_rec* node, zor_boolean is_par, Zor_action* action,
                          Zor_object* object);
    ~Dia_enum_choice_offer();
    Dia_enum_choice_offer(const Dia_enum_choice_offer&) = delete;
    Dia_enum_choice_offer& operator=(const Dia_enum_choice_offer&) = delete;

    Widget form() const { return form_; }
    bool in_column() const { return column_; }

private:
    zor_node_rec* node_ = nullptr;
    Widget form_ = nullptr;
    bool column_ = false;
};
