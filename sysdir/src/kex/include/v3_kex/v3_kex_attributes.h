#pragma once

// The interpreter as the evaluator of user attributes' texts.

// Installs it (v3_model/v3_attribute_evaluator.h): each text is one
// expression evaluated by v3_kex_evaluate_text in the mode asked for.
void v3_kex_install_attribute_evaluator();
