#pragma once
// Opens the maker's web site (a setting) in the browser.
#include "platform/core/Reflection.h"

class Open_url : public Okavel::Component {
    OKAVEL_COMPONENT(Open_url, Okavel::Component)
public:
    void Enter();

    static void Describe(Okavel::TypeBuilder<Open_url>& t) { t.Operation("Enter", &Open_url::Enter); }
};
