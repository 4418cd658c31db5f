#pragma once
// The "back home" button in the corner of every screen of the areas. It is made
// once by the start scene and lives on through the scene changes (a later copy
// of the start scene leaves the first one alone), hidden on the screens that
// are home already or come before it. It sits in the top-left corner unless a
// screen has something of its own there (a back button, a title, a sun): such a
// screen names the free place where it goes instead.
#include "platform/core/Record.h"
#include "platform/core/Reflection.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

struct HomePlace {
    std::string scene;
    // The button's "anchoredPosition" on that screen, from its anchor: the
    // screen's top-left corner unless the place names another (top right is
    // [1, 1]), so the button keeps to its corner on screens of any shape.
    Okavel::Vector2 position;
    Okavel::Vector2 anchor{0, 1};

    static void Describe(Okavel::RecordBuilder<HomePlace>& r) {
        r.Field("scene", &HomePlace::scene)
            .Field("position", &HomePlace::position)
            .Field("anchor", &HomePlace::anchor);
    }
};

class HomeCorner : public Okavel::Component {
    OKAVEL_COMPONENT(HomeCorner, Okavel::Component)
public:
    std::vector<std::string> hiddenOn;
    Okavel::Ref<Okavel::RectTransform> button;
    std::vector<HomePlace> placedOn;

    static void Describe(Okavel::TypeBuilder<HomeCorner>& t) {
        t.Field("hiddenOn", &HomeCorner::hiddenOn)
            .Field("button", &HomeCorner::button)
            .Field("placedOn", &HomeCorner::placedOn);
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowFor(const std::string& scene);
    int _listener = 0;
    Okavel::Vector2 _corner;
    Okavel::Vector2 _cornerAnchor{0, 1};
};
