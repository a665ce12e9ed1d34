#pragma once

// The registration of the records of user definitions (their pools, script
// types and properties), called by the module's registration.
void basic_register_userdefs();
