#include "file_io/fil_save.h"

#include "file_io/fil_output.h"
#include "file_io/his_history.h"

#include "dbm/zor_basket.h"
#include "dbm/zor_object.h"

Fil_save_result fil_save_model(Zor_object* layer, const char* path, const Fil_save_request& request)
{
    Zor_basket_rec* basket = layer != nullptr ? layer->get_user_rec() : nullptr;
    if (basket == nullptr || path == nullptr || *path == 0)
        return Fil_save_result::not_written;
    if (!glob_zor_history.check_and_update_history(basket, basket->file_name.content(), path, request.comment,
                                                    request.kind, request.message))
        return Fil_save_result::refused;
    if (request.prepare && !request.prepare())
        return Fil_save_result::not_written;
    if (request.before_write)
        request.before_write();
    bool written = false;
    bool stopped = false;
    {
        Zor_fil_model_output_class writer(request.kind, basket, layer->get_unique_nr(), path, request.save_evaluated,
                                          0, Zor_fil_model_output_class::mode_file, 1);
        writer.keep_objects(request.kept);
        writer.write_contents();
        written = writer.finish();
        stopped = !written && writer.stopped();
    }
    if (request.after_write)
        request.after_write();
    if (!written)
        return stopped ? Fil_save_result::stopped : Fil_save_result::not_written;
    if (request.update_stored_history)
        glob_zor_history.update_stored_history(basket, request.kind, path, 0);
    return Fil_save_result::saved;
}
