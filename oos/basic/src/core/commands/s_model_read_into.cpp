/*
 * Reads a model file into a basket of an open model and puts the surrounding state back. The
 * loading flag, the active basket and the target's file name and evaluated flag are saved first
 * and restored after the read, whether it succeeded or not. The file's reservation spans the
 * making of the reading basket and the read itself.
 */
#include "commands/s_model_read_into.h"

#include "commands/s_model_locate.h"
#include "commands/s_model_support.h"

#include "basic_schema/basic_nodes_objects.h"

#include "dbm/dbm_modes.h"
#include "dbm/dbm_services.h"
#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"
#include "file_io/fil_input.h"
#include "file_io/loc_blob.h"

using namespace basic_cmd;

void basic_drop_active_layer_marks(Zor_basket_rec* model)
{
    if (model == nullptr)
        return;
    // Passed to the restore callback as false, so that it does not activate a layer.
    zor_boolean activate = false;
    model->traverse_by_type(&n_basic_user, nullptr, true, false, false, false, dbm_restore_active_layer, &activate);
}

Basic_read_outcome basic_read_into_model(Basic_read_into& read)
{
    Zor_basket_rec* target = basket_of(read.target);
    if (target == nullptr || read.file == nullptr)
        return Basic_read_outcome::not_found;
    // The earlier value is kept rather than assuming false, so a read nested in another load
    // leaves the flag set.
    const zor_boolean loading = dbm_loading_model;
    dbm_loading_model = true;
    Basic_located_model located;
    if (!basic_locate_model(read.file, false, located)) {
        dbm_loading_model = loading;
        return Basic_read_outcome::not_found;
    }
    Zor_basket_rec* previous = dbm_get_active_basket();
    Basic_read_outcome outcome = Basic_read_outcome::failed;
    // Without a callback the caller must have set read.reading already; with one, the callback has
    // to set it before returning true.
    if (read.make_reading_basket == nullptr || read.make_reading_basket(read)) {
        // Reading sets the file name and flag of the basket read into; the
        // target keeps its own.
        const Zor_dynstring file_name = target->file_name;
        const zor_boolean evaluated = target->saved_evaluated;
        dbm_set_active_basket(read.reading);
        loc_set_access(located.file, model_kind(), nullptr, false);
        bool ok = false;
        {
            // The block destroys the reader before the access set above is taken back.
            Zor_fil_model_input_class reader(model_kind(), read.reading, located.path, true,
                                             Zor_fil_model_input_class::source_file, nullptr, read.keep_numbers);
            if (reader.ok())
                reader.read(true, false);
            // Asked again because the read itself can fail after a good start.
            ok = reader.ok();
        }
        loc_unset_access(located.file, model_kind(), false);
        target->file_name = file_name;
        target->saved_evaluated = evaluated;
        // The read may have freed the basket that was active before.
        if (previous != nullptr && !dbm_reference_is_dangling(previous))
            dbm_set_active_basket(previous);
        if (ok) {
            set_active_layer(target);
            basic_drop_active_layer_marks(target);
            outcome = Basic_read_outcome::read;
        }
    }
    basic_release_model(located);
    dbm_loading_model = loading;
    return outcome;
}
