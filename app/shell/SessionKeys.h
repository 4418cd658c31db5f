#pragma once
// The key-value store's session entries.
namespace SessionKeys {

// 0 (absent): nobody signed in on this device; 1: a session the server last
// confirmed; 2: the session was refused or ended.
inline constexpr const char* kSaveAccount = "SaveAccount";
inline constexpr int kSignedIn = 1;
inline constexpr int kSignedOut = 2;
// The local time of the last start with a network connection.
inline constexpr const char* kDateTimeText = "KeydateTimeText";

} // namespace SessionKeys
