#pragma once
// Makes this library's component types known by name (scene files, state
// machines, buttons), with those of the libraries it builds on. Programs call it
// once at start; calling it again changes nothing.

namespace AppRecording {
void RegisterTypes();
} // namespace AppRecording
