#include "platform/ui/RegisterTypes.h"

#include "platform/core/RegisterTypes.h"

#include "platform/core/Resources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Material.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Collider2D.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Rigidbody2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace Okavel::Ui {

void RegisterTypes() {
    Okavel::Core::RegisterTypes();
    Resources::RegisterLoader<AnimationClip>({".json"}, &AnimationClip::LoadFromFile);
    Resources::RegisterLoader<Material>({".material"}, &Material::LoadFromFile);
    Resources::RegisterLoader<Texture2D>({".png", ".jpg", ".jpeg", ".svg"}, &Texture2D::LoadFromFile,
                                         [](const Texture2D& t) { return t.pixels().size(); });
    Resources::RegisterLoader<Sprite>(
        {".png", ".jpg", ".jpeg", ".svg"}, &Sprite::LoadFromFile,
        [](const Sprite& s) { return s.texture ? s.texture->pixels().size() : size_t{0}; });
    ::Okavel::TypeRegistry::AddAll<
        Okavel::Animation,
        Okavel::AspectRatioFitter,
        Okavel::Animator,
        Okavel::BoxCollider2D,
        Okavel::Button,
        Okavel::Camera,
        Okavel::Canvas,
        Okavel::CanvasGroup,
        Okavel::Collider2D,
        Okavel::Dropdown,
        Okavel::Graphic,
        Okavel::Image,
        Okavel::InputField,
        Okavel::LayoutElement,
        Okavel::LayoutGroup,
        Okavel::HorizontalOrVerticalLayoutGroup,
        Okavel::HorizontalLayoutGroup,
        Okavel::VerticalLayoutGroup,
        Okavel::GridLayoutGroup,
        Okavel::RawImage,
        Okavel::RectMask2D,
        Okavel::RectTransform,
        Okavel::Rigidbody2D,
        Okavel::ScrollRect,
        Okavel::Selectable,
        Okavel::Slider,
        Okavel::SortingLayers,
        Okavel::SpriteRenderer,
        Okavel::Text,
        Okavel::Toggle,
        Okavel::ToggleGroup>();
}

} // namespace Okavel::Ui
