#pragma once

// What the edit tests type and run: a text typed into the text window
// (its text_event queued on the program's own window) and a KEX expression
// that makes the objects an editor starts from.

#include <gtest/gtest.h>

#include "dia_test_events.h"
#include "geo_schema.h"

#include "dbm/dbm.h"
#include "frame/eve_messages.h"
#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "pcl/pcl.h"

#include <string>

inline void dia_test_type(const char* text) { eve_own_message(dia_test_text_event(text)); }

// The object the expression answers (none: it answered none).
inline Zor_object* dia_test_run(const std::string& expression)
{
    Kex_program_area area;
    Kex_symbol_rec result;
    EXPECT_EQ(area.kex_evaluate_expression(expression.c_str(), &result, 0, 1, 0), 0) << expression;
    return pcl_read_object(&result);
}
