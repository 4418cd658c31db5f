#include "app/recording/Record.h"

OKAVEL_REGISTER(Record)

void Record::StartRecording() {
    if (!CanStart("Record")) return;
    UseMp4(1280, 720, OutputChannels(), 0, keyframeSeconds);
    TapOutput();
    TapCamera();
    if (videoseconds > 0) StartCoroutine(StopAfter(videoseconds, ++_generation));
}

void Record::StopRecording() {
    ++_generation;
    FinishRecording({"Record"});
}

Okavel::Routine Record::StopAfter(double seconds, long long generation) {
    co_await Okavel::Wait::Seconds(seconds);
    // A recording stopped by hand (and perhaps a new one begun) is not this one.
    if (generation == _generation && IsRecording()) StopRecording();
}
