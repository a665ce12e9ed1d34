// A copy of a basket through the model file: the source is written into a
// memory block with the writer and the block is read into the target with
// the reader, as a temporary ("tmp") file. The copy writes beside a save in
// progress (auxiliary), and its reader keeps the numbers of what it reads,
// so that the copies of the source's elements carry their unique numbers.

#include "file_io/fil_input.h"
#include "file_io/fil_output.h"
#include "model_file/fil_state.h"
#include "file_io/fil_userdefs.h"

#include "dbm/dbm_marker.h"
#include "dbm/dbm_models.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "runtime/mem.h"

namespace {

// The writer-context switch for the time of the copy.
class Auxiliary_writing {
public:
    Auxiliary_writing() : saved_(fil_wc().auxiliary) { fil_wc().auxiliary = true; }
    ~Auxiliary_writing() { fil_wc().auxiliary = saved_; }
    Auxiliary_writing(const Auxiliary_writing&) = delete;
    Auxiliary_writing& operator=(const Auxiliary_writing&) = delete;

private:
    zor_boolean saved_;
};

struct Memory_block {
    char* bytes = nullptr;
    int32_t length = 0;
    ~Memory_block() { mem_free(bytes); }
};

void mark_counterparts(Zor_basket_rec* target, Zor_basket_rec* source, int marker)
{
    struct Ctx {
        Zor_basket_rec* target;
        Zor_basket_rec* source;
        int marker;
    } ctx{target, source, marker};
    source->traverse_by_type(nullptr, nullptr, false, false, true, true, [](Zor_object* o, void* d) {
        auto* c = static_cast<Ctx*>(d);
        if (Zor_object* copy = c->target->find_counterpart(c->source, o))
            copy->set_marker(c->marker);
    }, &ctx);
}

}  // namespace

zor_boolean fil_copy_basket_by_file(Zor_basket_rec* target, Zor_basket_rec* source, zor_boolean overwrite,
                                    zor_boolean inherited_only, zor_boolean save_evaluated, int marker)
{
    if (target == nullptr || source == nullptr)
        return false;
    if (target == source)
        return true;
    zor_node_rec* kind = dbm_blob_kind("tmp");
    Zor_object* owner = source->get_owner();
    const uint32_t identification = owner != nullptr ? owner->get_unique_nr() : source->get_unique_nr();
    Auxiliary_writing auxiliary;
    Memory_block block;
    {
        Zor_fil_model_output_class writer(kind, source, identification, "copy", save_evaluated ? 1 : 0,
                                          inherited_only ? 1 : 0, Zor_fil_model_output_class::mode_memory, 1);
        writer.write_contents();
        const zor_boolean written = writer.finish();
        block.bytes = writer.take_memory_block(&block.length);
        if (!written || block.bytes == nullptr)
            return false;
    }
    zor_boolean ok = false;
    {
        Zor_fil_model_input_class reader(kind, target, "copy", overwrite, Zor_fil_model_input_class::source_image,
                                         block.bytes, true, block.length);
        if (reader.ok()) {
            // The content of an instance of a user-defined action is linked
            // to the instance's parameters after the copy (its basket is
            // marked extended for it).
            if (target->extended && target->get_owner() != nullptr && target->get_owner()->get_flag(flag_user_type))
                fil_rs().unresolved_outside_empty = target;
            reader.read(true, false);
            ok = reader.ok();
        }
    }
    if (ok && marker != dbm_invalid_marker)
        mark_counterparts(target, source, marker);
    return ok;
}
