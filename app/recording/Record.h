#pragma once
// Records the screen with the scene's own sound at 1280 × 720 and stops by itself after videoseconds.
#include "app/recording/ScreenRecorderScript.h"

class Record : public ScreenRecorderScript {
    OKAVEL_COMPONENT(Record, ScreenRecorderScript)
public:
    int videoseconds = 120;
    void StartRecording();
    void StopRecording() override;

    static void Describe(Okavel::TypeBuilder<Record>& t) {
        t.Field("videoseconds", &Record::videoseconds);
        t.Operation("StartRecording", &Record::StartRecording)
            .Operation("StopRecording", &Record::StopRecording);
    }

private:
    Okavel::Routine StopAfter(double seconds, long long generation);
    long long _generation = 0;
};
