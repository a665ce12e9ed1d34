#pragma once

// The application object of the module "d2con", the 2D construction ("V2.10",
// application number 2522, after "basic", "d23bs" and "lavis"), made by
// the module's registration. Until the module's start-up is written
// every slot keeps the framework's answer.

#include "dbm/zor_application.h"

class D2con_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~D2con_application() override;
};

// The module's application object, none before the registration.
Zor_application* d2con_application();
