#pragma once

// The application object of the module "lavis", the structure view ("V2.10", application number
// 8046, after "basic"), made by
// the module's registration. Until the rest of the structure view is written
// every slot keeps the framework's answer.

#include "dbm/zor_application.h"

class Lavis_application : public Zor_application {
public:
    using Zor_application::Zor_application;
    ~Lavis_application() override;
};

// The module's application object, none before the registration.
Zor_application* lavis_application();
