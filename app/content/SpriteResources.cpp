#include "app/content/SpriteResources.h"

#include "app/content/FolderSprites.h"

OKAVEL_REGISTER(SpriteResources)

void SpriteResources::StartSprite(int index) {
    auto picture = FolderSprites::At(FolderLocationImage, index);
    // An index outside the listing stops here, leaving the card as it was.
    if (!picture.listed) return;
    ImageSpriteAtlas = picture.sprite;
    if (VocabularyImage) VocabularyImage->sprite = std::move(picture.sprite);
}
