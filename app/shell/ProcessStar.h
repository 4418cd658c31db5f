#pragma once
// Starts the maker's companion app through its URL scheme, when it is installed.
#include "platform/core/Reflection.h"

class ProcessStar : public Okavel::Component {
    OKAVEL_COMPONENT(ProcessStar, Okavel::Component)
public:
    static constexpr const char* kCompanionUrl = "Tessaly://";

    void ProcessStart();

    static void Describe(Okavel::TypeBuilder<ProcessStar>& t) {
        t.Operation("ProcessStart", &ProcessStar::ProcessStart);
    }
};
