#pragma once
// The word game's settings as the game screen reads them. The settings screen
// (sliders, vibration toggle) grows this class; until then vibration follows
// the stored status, read when the game screen opens.
namespace Brightwell::Quorrel::Game {

class Settings {
public:
    static inline bool vibrationEnabled = true;
};

} // namespace Brightwell::Quorrel::Game
