#pragma once
// Turns final result texts into command events on a worker of its own. Command k
// is recognised by group k of one pattern made of every command's phrases, so a
// command split across two results, or two commands in one, are still found.
//
// The text after the last match is kept for the next result, but only its last
// words up to one fewer than the longest phrase has: anything older can no
// longer begin a phrase, and keeping it would let the search text grow without
// end while the learner says nothing that matches.
#include "speech/components/VoiceCommand.h"
#include "speech/utils/Consumer.h"

#include <concurrentqueue/concurrentqueue.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <vector>

namespace Sprekto::Components {

class CommandDecoder {
public:
    CommandDecoder() = default;
    ~CommandDecoder();
    CommandDecoder(const CommandDecoder&) = delete;
    CommandDecoder& operator=(const CommandDecoder&) = delete;

    // Raises ArgumentNullException("commands") without commands.
    void Setup(std::vector<VoiceCommand>* commands);
    // Returns the text's number, counting from 1, which its commands carry.
    long long Enqueue(const std::string& command);
    struct Decoded {
        long long text = 0;
        int command = 0;
        long long period = 0; // the Setup that numbered `text`
    };
    // Counts the Setups: texts are numbered anew from each, so a number means
    // something only together with its period.
    long long Period() const { return _period; }
    // The next decoded command, in spoken order.
    bool TryDequeue(Decoded& decoded);
    bool TryDequeue(int& command);
    void Stop();
    // On the worker; public for the owner's tests of the decoding rules.
    void Decode(const std::string& text);
    // Waits until the texts up to number `text` are decoded (all so far when 0), at
    // most `timeout`; the caller wants each command in the frame after its result.
    void WaitForDecoding(std::chrono::milliseconds timeout, long long text = 0);
    const std::string& Undecoded() const { return _undecoded; }
    // Called on the worker before each text; set before the texts are given. Tests
    // hold the worker with it.
    std::function<void()> beforeDecoding;

private:
    std::regex _regex;
    std::size_t _commandCount = 0;
    std::size_t _keptWords = 0;
    std::string _undecoded; // the worker's alone once set up
    Utils::Consumer<std::string> _consumer;
    moodycamel::ConcurrentQueue<Decoded> _outputQueue;
    long long _decoding = 0; // the worker's: the number of the text in hand
    long long _period = 0;   // written before the worker starts, read by it
    std::mutex _progressLock;
    std::condition_variable _progress;
    long long _enqueued = 0;
    long long _decoded = 0;
};

} // namespace Sprekto::Components
