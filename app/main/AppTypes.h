#pragma once
// The areas the app is made of, for its two programs and the tests that run the
// whole app: each area's RegisterTypes(), named one by one. Tools (the account
// server, the model generators) are not areas of the app and are not linked.

namespace App {
void RegisterTypes();
} // namespace App
