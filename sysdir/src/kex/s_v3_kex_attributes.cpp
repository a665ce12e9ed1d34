// The interpreter installed as the evaluator of user attributes.

#include "v3_kex/v3_kex_attributes.h"

#include "v3_kex/v3_kex.h"

#include "v3_model/v3_attribute_evaluator.h"

#include "v3_base/v3_versions.h"

namespace {
const V3_source_version version("s_v3_kex_attributes", __DATE__, __TIME__);

class Kex_attribute_evaluator : public V3_attribute_evaluator {
public:
    // Success is judged by the kind of the result, not by the evaluator's return value: an
    // expression that yields an invalid cell counts as failed.
    bool evaluate(const char* text, bool restricted, v3_chunk_pool* pool, v3_kex_symbol* result) override
    {
        *result = v3_kex_symbol{};
        v3_kex_evaluate_text(text, result, pool, restricted);
        return result->kind != v3_kex_invalid;
    }
    void script_error(const char* text) override
    {
        // Only a running program has a statement that can take the error; otherwise the base class
        // handles it.
        if (v3_kex_is_running())
            v3_kex_script_error(text);
        else
            V3_attribute_evaluator::script_error(text);
    }
};

} // namespace

void v3_kex_install_attribute_evaluator()
{
    // Static, because its address is handed over and must stay good after the return.
    static Kex_attribute_evaluator evaluator;
    v3_install_attribute_evaluator(&evaluator, "zor_v3_kex");
}
