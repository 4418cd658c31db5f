// A stand-in for libvosk with the same eleven entry points, for what the real
// library will not do on demand: refuse to create a recognizer, fail in mid-stream,
// decode slowly, and tell what grammar text and block lengths it received.
// Tests steer it through the fake_vosk_* functions below.
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

struct State {
    std::mutex mutex;
    std::map<std::string, long> numbers;
    std::map<std::string, std::string> texts;
};

State& TheState() {
    static State state;
    return state;
}

long Number(const char* key) {
    std::lock_guard lock(TheState().mutex);
    auto found = TheState().numbers.find(key);
    return found == TheState().numbers.end() ? 0 : found->second;
}

void Add(const char* key, long delta) {
    std::lock_guard lock(TheState().mutex);
    TheState().numbers[key] += delta;
}

void SetText(const char* key, const char* value) {
    std::lock_guard lock(TheState().mutex);
    TheState().texts[key] = value ? value : "";
}

std::string Text(const char* key, const char* fallback) {
    std::lock_guard lock(TheState().mutex);
    auto found = TheState().texts.find(key);
    return found == TheState().texts.end() ? fallback : found->second;
}

struct FakeModel {
    int marker = 0x4d4f444c;
};

struct FakeRecognizer {
    std::string lastText; // owned here, as libvosk owns its result texts
    long blocks = 0;
};

const char* Answer(FakeRecognizer* recognizer, const char* key, const char* fallback) {
    std::string text = Text(key, fallback);
    // "{n}" becomes the number of blocks accepted so far, to tell results apart.
    if (auto at = text.find("{n}"); at != std::string::npos)
        text.replace(at, 3, std::to_string(recognizer->blocks));
    recognizer->lastText = text;
    return recognizer->lastText.c_str();
}

} // namespace

extern "C" {

// Steering. Numbers: "refuse_model", "refuse_recognizer", "fail_at_block" (the
// n-th accepted block makes the next result text unreadable), "refuse_block" (the
// n-th block is answered with libvosk's error, -1), "accept_every" (every
// n-th block ends an utterance), "decode_ms" (time each block takes).
// Counters kept: "model_new", "model_free", "recognizer_new", "recognizer_new_grm",
// "recognizer_free", "blocks", "last_length", "words", "max_alternatives", "calls".
// Texts: "result", "partial", "final" answers; "grammar" and "model_path" as received;
// "call_order" lists the configuration calls.
void fake_vosk_reset() {
    std::lock_guard lock(TheState().mutex);
    TheState().numbers.clear();
    TheState().texts.clear();
}
void fake_vosk_set_number(const char* key, long value) {
    std::lock_guard lock(TheState().mutex);
    TheState().numbers[key] = value;
}
long fake_vosk_number(const char* key) {
    return Number(key);
}
void fake_vosk_set_text(const char* key, const char* value) {
    SetText(key, value);
}
// Copies into the caller's buffer so that no pointer into the map escapes.
int fake_vosk_text(const char* key, char* buffer, int size) {
    std::string text = Text(key, "");
    if (size <= 0) return int(text.size());
    std::strncpy(buffer, text.c_str(), std::size_t(size - 1));
    buffer[size - 1] = '\0';
    return int(text.size());
}

void* vosk_model_new(const char* path) {
    Add("model_new", 1);
    SetText("model_path", path);
    if (Number("refuse_model")) return nullptr;
    return new FakeModel;
}

void vosk_model_free(void* model) {
    Add("model_free", 1);
    delete static_cast<FakeModel*>(model);
}

void* vosk_recognizer_new(void* model, float) {
    Add("recognizer_new", 1);
    if (!model || Number("refuse_recognizer")) return nullptr;
    return new FakeRecognizer;
}

void* vosk_recognizer_new_grm(void* model, float, const char* grammar) {
    Add("recognizer_new_grm", 1);
    SetText("grammar", grammar);
    if (!model || Number("refuse_recognizer")) return nullptr;
    return new FakeRecognizer;
}

void vosk_recognizer_free(void* recognizer) {
    Add("recognizer_free", 1);
    delete static_cast<FakeRecognizer*>(recognizer);
}

void vosk_recognizer_set_max_alternatives(void*, int count) {
    fake_vosk_set_number("max_alternatives", count);
    SetText("call_order", (Text("call_order", "") + "max_alternatives;").c_str());
}

void vosk_recognizer_set_words(void*, int words) {
    fake_vosk_set_number("words", words);
    SetText("call_order", (Text("call_order", "") + "words;").c_str());
}

int vosk_recognizer_accept_waveform_f(void* handle, const float* samples, int length) {
    auto* recognizer = static_cast<FakeRecognizer*>(handle);
    if (long ms = Number("decode_ms"); ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    volatile float touch = 0;
    for (int i = 0; i < length; ++i)
        touch = touch + samples[i]; // reads exactly `length` samples
    fake_vosk_set_number("last_length", length);
    Add("blocks", 1);
    ++recognizer->blocks;
    if (long refuseAt = Number("refuse_block"); refuseAt > 0 && recognizer->blocks == refuseAt) return -1;
    long every = Number("accept_every");
    return every > 0 && recognizer->blocks % every == 0 ? 1 : 0;
}

static const char* MaybeBroken(FakeRecognizer* recognizer, const char* key, const char* fallback) {
    long failAt = Number("fail_at_block");
    if (failAt > 0 && recognizer->blocks >= failAt) return Answer(recognizer, "broken", "{ not json");
    return Answer(recognizer, key, fallback);
}

const char* vosk_recognizer_result(void* handle) {
    return MaybeBroken(static_cast<FakeRecognizer*>(handle), "result", "{\"text\" : \"utterance {n}\"}");
}

const char* vosk_recognizer_partial_result(void* handle) {
    return MaybeBroken(static_cast<FakeRecognizer*>(handle), "partial", "{\"partial\" : \"block {n}\"}");
}

#ifndef FAKE_VOSK_WITHOUT_FINAL_RESULT
const char* vosk_recognizer_final_result(void* handle) {
    return Answer(static_cast<FakeRecognizer*>(handle), "final", "{\"text\" : \"final {n}\"}");
}
#endif

} // extern "C"
