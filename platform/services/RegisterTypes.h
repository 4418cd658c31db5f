#pragma once
// The device services declare no component type of their own; this makes those
// of the engine they build on known, for programs made of the services alone.

namespace Okavel::Services {
void RegisterTypes();
} // namespace Okavel::Services
