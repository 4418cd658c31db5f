/*
 * Polls the Escape key and walks the engine's objects for visible dialogs, hiding those it may;
 * escapeEvent fires when the walk meets none.
 */
#include "wordgame/game/EscapeEvent.h"

#include "wordgame/game/Dialog.h"
#include "wordgame/game/GameManager.h"

#include "platform/core/Engine.h"
#include "platform/ui/Input.h"

namespace Brightwell::Quorrel::Game {

OKAVEL_REGISTER(EscapeEvent)

void EscapeEvent::Describe(Okavel::TypeBuilder<EscapeEvent>& t) {
    t.Event("escapeEvent", &EscapeEvent::escapeEvent);
    t.Operation("OnBackKey", &EscapeEvent::OnBackKey);
}

void EscapeEvent::Update() {
    if (Okavel::Input::GetKeyDown(Okavel::KeyCode::Escape)) OnBackKey();
}

void EscapeEvent::OnBackKey() {
    bool found = false;
    for (const auto& object : gameObject()->engine().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) continue;
        auto* dialog = object->GetComponent<Dialog>();
        // A dialog playing its closing animation is still active but already has visible false, so
        // a second press at that moment counts as no dialog open.
        if (!dialog || !dialog->visible) continue;
        found = true;
        const std::string& name = object->name;
        // Returning ends the whole walk, so neither the objects after this one nor escapeEvent get
        // the key.
        if (name == "NoLivesDialog" || name == "NoTimeDialog" || name == "WordDialog") return;
        if ((name == "RenewBoosterDialog" || name == "LeaveConfirmDialog") && GameManager::instance)
            GameManager::instance->Resume();
        dialog->Hide(true);
    }
    if (!found) escapeEvent.Invoke();
}

} // namespace Brightwell::Quorrel::Game
