/*
 * Prepares and advances the state that a copy run carries from one copied object to the next. A
 * run starts with the vector or the line variant, both of which reset the shared fields first, and
 * then advances once before each copy so that the counter and the accumulated matrix belong to the
 * copy being made.
 */
#include "d2con_core/s_copy_context.h"

#include "dbm/zor_object.h"
#include "gdglib/gdg_matrix.h"

namespace {

void start(D2con_copy_context& context, Zor_action* action)
{
    context.copy_counter = 0;
    // This points into the context itself, so a memberwise copy of the context would still refer
    // to the first one's matrix.
    context.transformation = &context.accumulated;
    context.ok = true;
    context.current_type = nullptr;
    context.type_counter = 0;
    context.vector_record = nullptr;
    context.vector = nullptr;
    context.line_record = nullptr;
    context.line = nullptr;
    context.action = action;
    context.source = nullptr;
    context.copy = nullptr;
    context.inner_lookup = nullptr;
    context.collector = nullptr;
}

}  // namespace

void d2con_copy_context_for_vector(D2con_copy_context& context, Zor_action* action, Zor_object* vector,
                                   const D2con_copy_rec* record)
{
    start(context, action);
    context.vector = vector;
    context.vector_record = record;
    if (record != nullptr)
        context.accumulated.COPY(record, 0);
}

void d2con_copy_context_for_line(D2con_copy_context& context, Zor_action* action, Zor_object* line,
                                 const D2con_line_rec* record)
{
    start(context, action);
    context.line = line;
    context.line_record = record;
    context.accumulated.reset();
}

void d2con_copy_context_next(D2con_copy_context& context)
{
    // The first call leaves the matrix as loaded, since it already holds one step; later calls
    // multiply by the vector's matrix once more. A shift by 10 thus gives 10, 20, 30 for copies 1,
    // 2, 3.
    if (context.copy_counter > 0 && context.vector_record != nullptr)
        context.accumulated.matrix = GDGMatrixMultiply(context.vector_record->matrix, context.accumulated.matrix);
    ++context.copy_counter;
}

zor_node_rec* d2con_copy_context_set_type(D2con_copy_context& context, Zor_object* object)
{
    zor_node_rec* type = object != nullptr ? object->get_main_type() : nullptr;
    // The counter restarts on every change of type, even when a type comes back later.
    if (type != context.current_type) {
        context.current_type = type;
        context.type_counter = 0;
    }
    return type;
}
