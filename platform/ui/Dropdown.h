#pragma once
// A drop-down list: a click opens the options below it (above it when they
// would run off the bottom of the canvas), a click on an option
// selects it (value = its index) and closes the list, a click elsewhere only
// closes it. The caption shows the selected option.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

#include <array>
#include <string>
#include <vector>

namespace Okavel {

class Dropdown : public Selectable {
    OKAVEL_COMPONENT(Dropdown, Selectable)
public:
    std::vector<std::string> options;
    Ref<Text> captionText;
    EventList<int> onValueChanged;
    Color listColor = Color::White();
    Color itemTextColor{0.2f, 0.2f, 0.2f, 1};

    int value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool expanded() const { return _expanded; }
    void Show();
    void Hide();
    // The open list: one row per option, each one drop-down high.
    std::array<Vector3, 4> OptionWorldCorners(int index) const;
    // The option under a world point of the open list, or -1.
    int OptionAt(Vector2 world) const;
    // A click on an open option: select it and close.
    void ChooseOption(int index);

    void OnPointerClick(const PointerEventData& e) override;

    void OnAfterLoad(LoadContext& context) override;
    static void Describe(TypeBuilder<Dropdown>& t);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    int _value = 0;
    float OptionTop(int index) const; // in the drop-down's own space
    bool _expanded = false;
    bool _opensUpward = false;
};

} // namespace Okavel
