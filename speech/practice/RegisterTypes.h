#pragma once
// Makes the word-and-tone practice screen's component types known by name, with
// those of the speech components and engine libraries it builds on. Programs
// call it once at start; calling it again changes nothing.

namespace Sprekto::Practice {
void RegisterTypes();
} // namespace Sprekto::Practice
