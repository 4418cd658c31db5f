#pragma once
// A picture show: creates the packaged template "AnimalsShow/<topic>" in the
// scene. Every call adds a copy; the scene removes the ones it is done with.
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

#include <string>

class AnimalsShowXml : public Okavel::Component {
    OKAVEL_COMPONENT(AnimalsShowXml, Okavel::Component)
public:
    Okavel::Ref<Okavel::GameObject> AnimalsShowGameobject;
    std::string AnimalsShowTopic;

    void Implement(const std::string& AnimalsShowTopic);

    static void Describe(Okavel::TypeBuilder<AnimalsShowXml>& t) {
        t.Field("AnimalsShowGameobject", &AnimalsShowXml::AnimalsShowGameobject);
        t.Field("AnimalsShowTopic", &AnimalsShowXml::AnimalsShowTopic);
        t.Operation("Implement", &AnimalsShowXml::Implement);
    }
};
