#pragma once

// The module's entries in the 2D viewport's popup: the sketch requests
// (keep the action, edit it, reset the sketch, the sketch properties) are
// shown only while a sketch action is being created.

// The module's rule: run after the owner's rule, each time the popup opens.
void d2con_viewing_2d_sensitivity();

// Installs the popup's routine: every entry shown, then the rule of the
// module that owns the popup (the routine found installed), then the
// module's own. Once; the display install calls it.
void d2con_install_viewing_2d_popup();
