#pragma once

// The structure view on the display: the structure windows of the viewport
// type "structure", their tree viewports, the strategy of structure
// windows, the structure features, the popup and the cursor routines.

// Installs the display side: the structure windows' interface for the
// module's model side, the viewport type's factory, the popup's routines
// and the cursor routines. Once; after the basic module's display side and
// before the modules built on the structure view.
void lavis_display_install();
