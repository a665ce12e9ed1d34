#pragma once

// Gives the locator and the file history their access to the model-file
// reader and writer; part of connecting model files at start-up.
void fil_install_model_file_access();
