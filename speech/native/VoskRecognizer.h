#pragma once
// One recognition run on a model. Created, fed, queried and disposed on the
// recognizer worker's thread; the caller keeps the model alive meanwhile.
#include <mutex>
#include <string>
#include <vector>

namespace Vosk {

class Model;

class VoskRecognizer {
public:
    // Rates outside this range, and grammars that are not a non-empty JSON list of
    // phrases, are refused before libvosk sees them (ArgumentOutOfRangeException,
    // ArgumentException).
    static constexpr float MinSampleRate = 8000.0F;
    static constexpr float MaxSampleRate = 192000.0F;

    VoskRecognizer(const Model& model, float sampleRate);
    VoskRecognizer(const Model& model, float sampleRate, const std::string& grammar);
    ~VoskRecognizer() { Dispose(); }
    VoskRecognizer(const VoskRecognizer&) = delete;
    VoskRecognizer& operator=(const VoskRecognizer&) = delete;

    void SetMaxAlternatives(int max_alternatives);
    void SetWords(bool words);
    // Reads only the first `len` samples; the buffer may be longer. Raises
    // InvalidOperationException when libvosk reports that it could not take them.
    bool AcceptWaveform(const float* samples, int len);
    // The same, refusing a count beyond the end of the buffer.
    bool AcceptWaveform(const std::vector<float>& samples, int len);
    std::string Result();
    std::string PartialResult();
    std::string FinalResult();
    void Dispose();

private:
    void* Handle() const;

    std::mutex _releaseLock;
    void* _handle = nullptr;
};

} // namespace Vosk
