#pragma once
// Fills an image (a bar, a ring) from one fraction to another at a steady
// speed, then tells its listeners.
#include "platform/core/EventList.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Image.h"

namespace Brightwell::Quorrel::Utility {

class ImageFill : public Okavel::Component {
    OKAVEL_COMPONENT(ImageFill, Okavel::Component)
public:
    float speed = 1;
    float fromValue = 0;
    float toValue = 1;
    float tempValue = 0;
    Okavel::Ref<Okavel::Image> image;
    bool runOnStart = false;
    bool isRunning = false;
    Okavel::EventList<> onFinishEvent;

    void Run();
    void ResetToFinalValue();
    void ResetToFirstValue();

    static void Describe(Okavel::TypeBuilder<ImageFill>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace Brightwell::Quorrel::Utility
