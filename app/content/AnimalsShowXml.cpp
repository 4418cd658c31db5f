/*
 * Loads the show template for a topic and instantiates it. A topic with nothing packaged logs a
 * warning and leaves the previously stored reference as it was.
 */
#include "app/content/AnimalsShowXml.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"

OKAVEL_REGISTER(AnimalsShowXml)

void AnimalsShowXml::Implement(const std::string& topic) {
    auto show = Okavel::Resources::Load<Okavel::Template>("AnimalsShow/" + topic);
    if (!show) {
        Okavel::Log::Warning("No picture show is packaged for the topic \"" + topic + "\"");
        return;
    }
    AnimalsShowGameobject = Okavel::Instantiate(*show);
}
