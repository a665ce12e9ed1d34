/*
 * Stands in for the model-file reader and writer until one is installed: callers reach the current
 * access through loc_model_file_access, and the default one reports no model and no buffer.
 */
#include "locator/loc_model_access.h"

zor_boolean Loc_model_file_access::identify_bytes(const char*, int32_t, zor_node_rec** kind, int32_t*, int32_t*)
{
    if (kind != nullptr)
        *kind = nullptr;
    return false;
}

zor_boolean Loc_model_file_access::identify_file(const char*, int32_t*, int* count, char*** applications,
                                                 Zor_dynstring*, int32_t*)
{
    // Cleared although the answer is false, so that a caller can pass both to loc_free_names
    // regardless.
    if (count != nullptr)
        *count = 0;
    if (applications != nullptr)
        *applications = nullptr;
    return false;
}

void loc_free_names(char** names, int count)
{
    if (names == nullptr)
        return;
    for (int i = 0; i < count; ++i)
        delete[] names[i];
    delete[] names;
}

Zor_mif_buffer_class* Loc_model_file_access::output_buffer()
{
    return nullptr;
}

Zor_mif_buffer_class* Loc_model_file_access::input_buffer()
{
    return nullptr;
}

namespace {
Loc_model_file_access default_access;
Loc_model_file_access* installed = &default_access;
}  // namespace

Loc_model_file_access& loc_model_file_access()
{
    return *installed;
}

void loc_install_model_file_access(Loc_model_file_access* access)
{
    // Ownership stays with the installer, so nothing is deleted here.
    installed = access != nullptr ? access : &default_access;
}
