/*
 * Reserves a model file for a reader and gives it back afterwards. A file of the present model
 * kind is reserved directly; one of the former kind is reserved just long enough for an
 * application to convert it, and the converted file then takes its place. Basic_located_model
 * carries the file value, path and access mode from basic_locate_model to basic_release_model,
 * which must be called only after a successful locate.
 */
#include "commands/s_model_locate.h"

#include "commands/s_model_support.h"

#include "basic_records/v_filename.h"

#include "dbm/zor_application.h"
#include "dbm/zor_value.h"
#include "file_io/loc_blob.h"
#include "runtime/mes.h"

#include <array>

namespace {

bool reserve(Zor_value* file, zor_node_rec* kind, bool for_write, Zor_dynstring* path)
{
    return for_write ? loc_checkout_zor_blob(true, file, 0, path, kind) : loc_preread_zor_blob(true, file, 0, path, kind);
}

// Asks the applications in order to convert the file; the converted path.
bool convert(const char* path, Zor_dynstring* converted)
{
    Zor_applic_array& applications = glob_applic_array();
    // The first application that reports success ends the search, so the order of registration
    // decides.
    for (int i = 0; i < applications.count(); ++i) {
        Zor_application* application = applications[i];
        // Room for any path the application writes, and a terminator it
        // may forget.
        std::array<char, 4097> name{};
        if (application != nullptr && application->CONVERT_FILE(path, name.data(), false)) {
            name.back() = 0;
            *converted = name.data();
            return true;
        }
    }
    return false;
}

}  // namespace

bool basic_locate_model(Zor_value* file_name, bool for_write, Basic_located_model& located)
{
    using namespace basic_cmd;
    located.file = file_name;
    // Stored before anything can fail, since the release later chooses its call by this flag.
    located.for_write = for_write;
    if (file_name == nullptr)
        return false;
    // The present kind is tried first, so a file that exists as both kinds is never converted.
    if (loc_exists_zor_blob(true, file_name, 0, model_kind()))
        return reserve(file_name, model_kind(), for_write, &located.path);
    zor_node_rec* former = kind("vek");
    if (former == nullptr || !loc_exists_zor_blob(true, file_name, 0, former)) {
        mes_report_error(application(), 41, MES_WARNING, "Selected file is not a Tarsel model");
        return false;
    }
    Zor_dynstring former_path;
    // Nothing is held yet when this fails, so there is nothing to give back.
    if (!reserve(file_name, former, for_write, &former_path))
        return false;
    Zor_dynstring converted;
    const bool made = convert(former_path, &converted);
    // The former file is given back whatever came of the conversion.
    if (for_write)
        loc_uncheckout_zor_blob(former_path, file_name, former);
    else
        loc_postread_zor_blob(former_path, file_name, former);
    if (!made) {
        // The application that tried has said why.
        const auto* name = dynamic_cast<const Basic_filename*>(file_name);
        const Zor_dynstring shown = name != nullptr ? name->get_name_with_ext() : full_name(file_name);
        mes_report_error(nullptr, 0, MES_ERROR, "The V3 model  %s  cannot be converted",
                         shown.content() != nullptr ? shown.content() : "");
        return false;
    }
    located.converted.reset(file_value(converted, model_kind()));
    if (!located.converted)
        return false;
    // From here on the value in use is the one owned by located.converted; located must therefore
    // live until the release.
    located.file = located.converted.get();
    return reserve(located.file, model_kind(), for_write, &located.path);
}

void basic_release_model(Basic_located_model& located)
{
    // Must mirror the way the file was reserved. The present model kind fits both paths, as a
    // former file has already been given back.
    if (located.for_write)
        loc_uncheckout_zor_blob(located.path, located.file, basic_cmd::model_kind());
    else
        loc_postread_zor_blob(located.path, located.file, basic_cmd::model_kind());
}
