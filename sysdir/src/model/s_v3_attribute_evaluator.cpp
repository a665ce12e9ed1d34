/*
 * Gives the program one place for the evaluator of user attributes, a zor_interface_slot that
 * v3_install_attribute_evaluator fills and v3_attribute_evaluator hands out. The methods here do
 * the least possible: evaluate clears the result, prints a message and fails, and script_error
 * prints its text.
 */
#include "v3_model/v3_attribute_evaluator.h"

#include "runtime/mes_print.h"
#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_attribute_evaluator", __DATE__, __TIME__);
} // namespace

bool V3_attribute_evaluator::evaluate(const char* text, bool, v3_chunk_pool*, v3_kex_symbol* result)
{
    *result = v3_kex_symbol{};
    mes_printf("*** user-attributes: no V3 interpreter is installed: \"%s\" cannot be evaluated\n", text ? text : "");
    return false;
}

void V3_attribute_evaluator::script_error(const char* text) { mes_printf("%s", text); }

V3_attribute_evaluator& v3_attribute_evaluator() { return zor_interface_slot<V3_attribute_evaluator>().get(); }

V3_attribute_evaluator* v3_install_attribute_evaluator(V3_attribute_evaluator* evaluator, const char* owner)
{
    return zor_interface_slot<V3_attribute_evaluator>().install(evaluator, owner);
}
