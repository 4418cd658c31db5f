#pragma once
// Makes the drawers and material effects of the desktop backend known, with the
// component types of the libraries it draws. Programs call it once at start;
// calling it again changes nothing.

namespace Okavel::Desktop {
void RegisterTypes();
} // namespace Okavel::Desktop
