#pragma once

// A graphical strategy that evaluates objects where they would be drawn and
// hands every point it highlights to the test, so that a test sees what is
// shown.

#include "geo_schema.h"

#include "dbm/zor_object.h"
#include "frame/g_strategy.h"

// Evaluates an object where it would be drawn and drawn again.
class Evaluating_strategy : public Zor_graphical_strategy {
public:
    zor_boolean CREATE(Zor_object* object, void**) override
    {
        object->eval();
        return true;
    }
    zor_boolean REEVALUATE(Zor_object* object, void**) override
    {
        object->eval();
        return true;
    }
};

class Highlighting_strategy : public Evaluating_strategy {
public:
    zor_boolean STATE_CHANGE(Zor_object* object, uint32_t state, void**) override
    {
        if ((state & c_highlight) != 0)
            if (Geo_point* p = geo_point(object))
                highlighted(*p);
        object->set_graphic_state(state);
        return true;
    }
    zor_boolean UNEVALUATE(Zor_object*, void**) override { return true; }
    zor_boolean REMOVE(Zor_object*, void**) override { return true; }

protected:
    virtual void highlighted(const Geo_point& point) = 0;
};
