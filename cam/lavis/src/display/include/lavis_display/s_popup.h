#pragma once

// The popup "structure_view" of structure windows: its sensitivity routine
// and the callbacks of its user entries, stored in the popup's specs.
void lavis_install_popup();
