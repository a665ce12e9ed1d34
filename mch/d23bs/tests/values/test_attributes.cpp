// The script attributes of the module's records: what they read, what
// they take, and that a cell of the wrong kind changes nothing.

#include "val_fixture.h"

#include "d23bs_values/v_an_rec.h"
#include "d23bs_values/v_coord_rec.h"
#include "d23bs_values/v_digits_rec.h"
#include "d23bs_values/v_fillstyle_rec.h"
#include "d23bs_values/v_font_rec.h"
#include "d23bs_values/v_len_rec.h"
#include "d23bs_values/v_mkm_symb_name.h"
#include "d23bs_values/v_styletype_rec.h"

#include "kex/kex_program.h"
#include "kex/kex_symbol.h"
#include "runtime/mes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
// The attribute's value as a script literal ("1.5", "\"solid\"", "{1, 2}").
std::string shown(Zor_value* record, const char* name)
{
    Kex_symbol_rec result;
    // A missing attribute gets a text of its own, so it cannot pass for one that exists but holds
    // nothing.
    if (!val_get_attribute(record, name, &result))
        return "(no attribute)";
    const Kex_symbol_rec* c = result.deref();
    switch (c->type()) {
    // Seventeen significant digits tell any two doubles apart, while exact values stay short: 0.5
    // is shown as "0.5".
    case symbol_real: {
        char text[40];
        std::snprintf(text, sizeof text, "%.17g", c->get_real_value());
        return text;
    }
    case symbol_integer: return std::to_string(c->get_integer_value());
    case symbol_boolean: return c->get_boolean_value() ? "true" : "false";
    case symbol_string: return std::string("\"") + c->get_string_value() + "\"";
    // An object is shown only as present or absent, as its content has no literal form here.
    case symbol_object: return c->get_object_value() != nullptr ? "object" : "nothing";
    case symbol_group: {
        std::string text = "{";
        element_pointer at = nullptr;
        // The text starts as "{", so a length above 1 means that an element is already there and a
        // comma is due. Elements are read as integers, which suits lists such as {5, 1}; an empty
        // group gives "{}".
        for (bool more = kex_group_get_first(c, &at); more; more = kex_group_next(&at))
            text += (text.size() > 1 ? ", " : "") + std::to_string(at->deref()->get_integer_value());
        return text + "}";
    }
    default: return "nothing";
    }
}

// Evaluates the expression and hands the cell to the attribute's setter. The setter must be found
// even when the value is of the wrong kind, so a refusal shows only in the value read afterwards.
// A failed evaluation leaves this helper, not the calling test.
void set(Zor_value* record, const char* name, const char* expression)
{
    Kex_symbol_rec cell;
    ASSERT_EQ(kex_evaluate_expression(expression, &cell), 0) << expression;
    EXPECT_TRUE(val_set_attribute(record, name, &cell)) << name;
}
}  // namespace

TEST(D23bs_record_attributes, EachAttributeReadsItsFieldAndTakesOnlyACellOfItsKind)
{
    val_register();
    // The rows depend on those before them, because a record keeps its state between steps. An
    // an_rec set to 1.5 must still read 1.5 after being given "x", and a digits_rec set to 13
    // reads 3 once its zeros are off. Inserting or moving a row can change what later rows of its
    // class should read.
    const struct {
        const char* class_name;
        const char* attribute;
        const char* given;  // null: read only
        const char* read;
    } steps[] = {
        {"an_rec", "data", nullptr, "0"},
        {"an_rec", "data", "1.5", "1.5"},
        {"an_rec", "data", "\"x\"", "1.5"},
        {"an_rec", "norm", nullptr, "1.5"},
        {"len_rec", "data", "25", "25"},
        {"len_rec", "norm", nullptr, "25"},
        {"coord_rec", "x", "2", "2"},
        {"coord_rec", "y", "\"y\"", "0"},
        {"coord_rec", "norm", nullptr, "\"2             0           \""},
        {"digits_rec", "data", "13", "13"},
        {"digits_rec", "zeros", "false", "false"},
        {"digits_rec", "data", nullptr, "3"},
        {"digits_rec", "digits", "200", "3"},
        {"digits_rec", "digits", "127", "127"},
        {"fillstyle_rec", "hatch", nullptr, "\"hatch_single\""},
        {"fillstyle_rec", "hatch", "\"hatch_cross\"", "\"hatch_cross\""},
        {"fillstyle_rec", "hatch", "\"dotted\"", "\"hatch_cross\""},
        {"fillstyle_rec", "hidden", "true", "true"},
        {"fillstyle_rec", "hidden", "1", "true"},
        {"styletype_rec", "stylename", nullptr, "\"solid\""},
        {"styletype_rec", "thickness", nullptr, "0.5"},
        {"styletype_rec", "dash_list", nullptr, "{}"},
        {"styletype_rec", "second_draw", nullptr, "nothing"},
        {"styletype_rec", "broken_allowed", nullptr, "false"},
        {"styletype_rec", "second_draw", "0", "object"},
        {"styletype_rec", "stylename", nullptr, "\"solid_invisiblepart_dashed\""},
        {"styletype_rec", "stylename", "\"dotted\"", "\"dotted\""},
        {"styletype_rec", "second_draw", nullptr, "nothing"},
        {"styletype_rec", "dash_list", "{5, 1}", "{5, 1}"},
        {"styletype_rec", "stylename", nullptr, "\"userdef\""},
        {"styletype_rec", "dash_list", "{}", "{5, 1}"},
        {"styletype_rec", "thickness", "1", "1"},
        {"font_rec", "fontname", nullptr, "\"Helvetica\""},
        {"font_rec", "fontname", "\"nofont\"", "\"nofont\""},
        {"mkm_symb_name", "io_reason", "\"a\"", "\"a\""},
        {"mkm_symb_name", "file_ext", "3", "\"\""},
    };
    // One record a class, through the steps in order.
    std::string current;
    std::unique_ptr<Zor_value> record;
    // A refused value must be ignored silently, so any message reported during the steps counts as
    // a failure.
    const message_visualiser previous = mes_set_visualiser(
        [](Zor_application*, int, int, const char* text, const char*) { ADD_FAILURE() << "reported: " << text; });
    for (const auto& s : steps) {
        // All rows share the same checks, so the trace names the class, attribute and value of the
        // step that failed.
        SCOPED_TRACE(std::string(s.class_name) + "." + s.attribute + (s.given != nullptr ? std::string(" = ") + s.given : ""));
        // A new record is made whenever the class name changes, so the rows of one class must stay
        // together to act on the same record.
        if (current != s.class_name) {
            current = s.class_name;
            record = val_make(s.class_name);
        }
        if (s.given != nullptr)
            set(record.get(), s.attribute, s.given);
        EXPECT_EQ(shown(record.get(), s.attribute), s.read);
    }
    // The visualiser is global, and without this the tests that follow would still fail on every
    // message.
    mes_set_visualiser(previous);
}

TEST(D23bs_record_attributes, ReadOnlyAttributesHaveNoSetter)
{
    val_register();
    Kex_symbol_rec cell;
    cell.set_real(2.0);
    D23bs_an_rec angle;
    D23bs_coord_rec coord;
    // False here means that the attribute has no setter, unlike a value of the wrong kind, for
    // which the call still returns true.
    EXPECT_FALSE(val_set_attribute(&angle, "norm", &cell));
    EXPECT_FALSE(val_set_attribute(&coord, "norm", &cell));
    // The given 2.0 must not have reached the angle, which keeps its initial 0.
    EXPECT_EQ(angle.get_value(), 0.0);
}
