/*
 * StartSprite looks up the picture at an index of FolderLocationImage, keeps it in
 * ImageSpriteAtlas and puts it on VocabularyImage when that is set; an index that is not listed
 * changes neither.
 */
#pragma once
// Shows the picture at an index of a folder on a sprite renderer, silently.
#include "platform/core/Reflection.h"
#include "platform/ui/SpriteRenderer.h"

#include <memory>
#include <string>

class SpriteResources : public Okavel::Component {
    OKAVEL_COMPONENT(SpriteResources, Okavel::Component)
public:
    std::string FolderLocationImage;
    // StartSprite works from its own argument and does not read this field.
    int number = 0;
    Okavel::Ref<Okavel::SpriteRenderer> VocabularyImage;
    std::shared_ptr<Okavel::Sprite> ImageSpriteAtlas;

    void StartSprite(int number);

    static void Describe(Okavel::TypeBuilder<SpriteResources>& t) {
        t.Field("FolderLocationImage", &SpriteResources::FolderLocationImage);
        t.Field("number", &SpriteResources::number);
        t.Field("VocabularyImage", &SpriteResources::VocabularyImage);
        t.Field("ImageSpriteAtlas", &SpriteResources::ImageSpriteAtlas);
        t.Operation("StartSprite", &SpriteResources::StartSprite);
    }
};
