#pragma once
// Stamps frames and samples for a recorder. The stamps only have to agree with
// each other, so any monotonic source serves: the wall clock on a device, the
// engine's virtual clock in tests and off-screen runs. The process-wide default
// source is what the recorder scripts get; tests point it at the engine.
#include <functional>

namespace Okavel {

class RealtimeClock {
public:
    using Source = std::function<double()>;

    // Seconds from the default source.
    RealtimeClock();
    explicit RealtimeClock(Source source);

    // Seconds since this clock was made.
    double Timestamp() const;

    static void SetDefaultSource(Source source);
    // Back to the wall clock (the reset point between tests).
    static void ResetDefaultSource();
    // A source that reads the running engine's clock (the wall clock without one).
    static Source EngineSource();

private:
    Source _source;
    double _origin = 0;
};

} // namespace Okavel
