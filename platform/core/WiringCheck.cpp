#include "platform/core/WiringCheck.h"

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateMachine.h"

#include <fmt/format.h>

namespace Okavel {

namespace {

void Report(const std::string& file, const std::string& entry, const std::string& text, bool warning) {
    auto line = fmt::format("{}: {}: {}", file, entry, text);
    if (warning) Log::Warning(line);
    else Log::Error(line);
}

void CheckListeners(const Component& c, const std::string& file, const std::string& entry) {
    for (const TypeInfo* t = c.GetType(); t; t = t->base)
        for (auto& field : t->fields) {
            if (!field.visitListeners) continue;
            field.visitListeners(c, [&](const std::string& path, const std::vector<BoundListener>& listeners,
                                        bool passesArgument) {
                for (size_t i = 0; i < listeners.size(); ++i) {
                    auto& listener = listeners[i];
                    auto where = fmt::format("{}.{}{}[{}]", entry, field.name, path, i);
                    GameObject* target = listener.target.Get();
                    if (!target) {
                        Report(file, where, fmt::format("no object '{}' to call '{}' on", listener.targetName,
                                                        listener.call.operation), false);
                        continue;
                    }
                    std::vector<bool> known(listener.call.arguments.size(), true);
                    if (auto problem = listener.call.Check(target, listener.call.arguments, known, passesArgument))
                        Report(file, where, problem->text, problem->warning);
                }
            });
        }
}

void CheckCalls(const StateMachine& machine, const std::string& file, const std::string& entry) {
    for (auto& site : machine.CallSites()) {
        auto& action = *site.action;
        auto where = fmt::format("{}.states.{}", entry, site.where);
        GameObject* target = machine.CallTarget(action.target);
        if (!target) {
            Report(file, where, fmt::format("no object '{}' to call '{}' on", action.target, action.call.operation),
                   false);
            continue;
        }
        std::vector<Json> args;
        std::vector<bool> known;
        for (auto& operand : action.arguments) {
            args.push_back(operand.IsVariable() ? Json() : operand.literal);
            known.push_back(!operand.IsVariable());
        }
        if (auto problem = action.call.Check(target, args, known, false))
            Report(file, where, problem->text, problem->warning);
    }
}

} // namespace

void CheckWiring(const std::vector<std::pair<Ref<Component>, std::string>>& loaded, const std::string& file) {
    for (auto& [ref, entry] : loaded) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying()) continue;
        CheckListeners(*c, file, entry);
        if (auto* machine = dynamic_cast<StateMachine*>(c)) CheckCalls(*machine, file, entry);
    }
}

} // namespace Okavel
