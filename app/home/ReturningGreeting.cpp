/*
 * Start replaces the label when the key is stored, whatever its value; an empty key changes
 * nothing.
 */
#include "app/home/ReturningGreeting.h"

#include "platform/core/GameObject.h"
#include "platform/services/KeyValueStore.h"
#include "platform/ui/Text.h"

OKAVEL_REGISTER(ReturningGreeting)

void ReturningGreeting::Start() {
    auto* text = gameObject()->GetComponent<Okavel::Text>();
    if (!text || key.empty() || !Okavel::KeyValueStore::Default().HasKey(key)) return;
    text->text = again;
}
