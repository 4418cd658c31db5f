#pragma once
// Carries the enumeration of the scenes that GotoScene jumps to; the value
// names are the scene names.
#include "platform/core/Reflection.h"

class EnumList : public Okavel::Component {
    OKAVEL_COMPONENT(EnumList, Okavel::Component)
public:
    enum class scene { Start = 0, Explain = 1, menu = 2, result = 3 };
};

OKAVEL_ENUM_NAMES(EnumList::scene, {"Start", EnumList::scene::Start}, {"Explain", EnumList::scene::Explain},
                  {"menu", EnumList::scene::menu}, {"result", EnumList::scene::result})
