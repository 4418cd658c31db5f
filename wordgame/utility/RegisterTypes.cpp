#include "wordgame/utility/RegisterTypes.h"

#include "platform/ui/RegisterTypes.h"
#include "platform/audio/RegisterTypes.h"

#include "wordgame/utility/AdLayer.h"
#include "wordgame/utility/AudioSources.h"
#include "wordgame/utility/DataManager.h"
#include "wordgame/utility/Destroy.h"
#include "wordgame/utility/ImageFill.h"
#include "wordgame/utility/MissionCreator.h"
#include "wordgame/utility/Rotate.h"
#include "wordgame/utility/SceneLoader.h"
#include "wordgame/utility/ScoreCounter.h"
#include "wordgame/utility/SingletonManager.h"
#include "wordgame/utility/TransformScale.h"

namespace Brightwell::Quorrel::Utility {

void RegisterTypes() {
    Okavel::Ui::RegisterTypes();
    Okavel::Audio::RegisterTypes();
    ::Okavel::TypeRegistry::AddAll<
        AdPackage::AdLayer,
        Brightwell::Quorrel::Utility::AudioSources,
        Brightwell::Quorrel::Utility::DataManager,
        Brightwell::Quorrel::Utility::Destroy,
        Brightwell::Quorrel::Utility::ImageFill,
        Brightwell::Quorrel::Utility::MissionCreator,
        Brightwell::Quorrel::Utility::Rotate,
        Brightwell::Quorrel::Utility::SceneLoader,
        Brightwell::Quorrel::Utility::ScoreCounter,
        Brightwell::Quorrel::Utility::SingletonManager,
        Brightwell::Quorrel::Utility::TransformScale>();
}

} // namespace Brightwell::Quorrel::Utility
