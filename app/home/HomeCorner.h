#pragma once
// The "back home" button in the corner of every screen of the areas. It is made
// once by the start scene and lives on through the scene changes (a later copy
// of the start scene leaves the first one alone), hidden on the screens that
// are home already or come before it.
#include "platform/core/Reflection.h"

#include <string>
#include <vector>

class HomeCorner : public Okavel::Component {
    OKAVEL_COMPONENT(HomeCorner, Okavel::Component)
public:
    std::vector<std::string> hiddenOn;

    static void Describe(Okavel::TypeBuilder<HomeCorner>& t) { t.Field("hiddenOn", &HomeCorner::hiddenOn); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFor(const std::string& scene);
    int _listener = 0;
};
