// GCC 12 warns inside libstdc++'s own <regex> automaton under optimisation
// (a false -Wmaybe-uninitialized on std::function moves); nothing of ours.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "speech/components/CommandDecoder.h"

#include "speech/components/CommandWords.h"

#include "platform/core/Errors.h"

#include <algorithm>

namespace Sprekto::Components {

// The worker uses the pattern, the queue and the counters, so it must have ended before these
// members are destroyed.
CommandDecoder::~CommandDecoder() {
    _consumer.Stop();
    _consumer.Join();
}

// Phrases go into the pattern as regular expression text. Commands {"next", "go on"} and {"back"}
// give "(next|go on)|(back)"; the longest phrase has 2 words, so 1 word is kept between texts.
void CommandDecoder::Setup(std::vector<VoiceCommand>* commands) {
    if (!commands) throw Okavel::ArgumentNullException("commands");
    // A decoder set up again starts from a fresh worker; the old one finishes first.
    _consumer.Stop();
    _consumer.Join();
    std::string pattern;
    // Starts at 1 so that longest - 1 cannot wrap below zero when no phrase holds a word.
    std::size_t longest = 1;
    for (std::size_t k = 0; k < commands->size(); ++k) {
        if (k > 0) pattern += "|";
        pattern += "(";
        const auto& phrases = (*commands)[k].phrases;
        for (std::size_t p = 0; p < phrases.size(); ++p) {
            if (p > 0) pattern += "|";
            pattern += phrases[p];
            longest = std::max(longest, CommandWords::Split(phrases[p]).size());
        }
        pattern += ")";
    }
    _regex = std::regex(pattern, std::regex::ECMAScript | std::regex::icase | std::regex::optimize);
    _commandCount = commands->size();
    _keptWords = longest - 1;
    _undecoded.clear();
    {
        std::lock_guard lock(_progressLock);
        _enqueued = _decoded = 0;
    }
    _decoding = 0;
    // The output queue is not emptied here, so commands of the former setup can still come out;
    // their older period tells them apart.
    ++_period;
    _consumer.onConsume = [this](std::string& text) {
        // The worker numbers texts by counting them as they arrive, which matches Enqueue's
        // numbers as long as texts are fed in the order they were numbered.
        ++_decoding;
        if (beforeDecoding) beforeDecoding();
        Decode(text);
        std::lock_guard lock(_progressLock);
        ++_decoded;
        _progress.notify_all();
    };
    _consumer.Start();
}

long long CommandDecoder::Enqueue(const std::string& command) {
    long long number = 0;
    {
        std::lock_guard lock(_progressLock);
        // Counted before the feed, so the worker cannot report a text decoded that is not yet
        // counted as enqueued. A refused feed takes the count back and returns 0, which is no
        // text's number.
        number = ++_enqueued;
    }
    try {
        _consumer.Feed(command);
    } catch (const std::exception&) {
        // The decoder was stopped: the text is not decoded, as the owner asked.
        std::lock_guard lock(_progressLock);
        --_enqueued;
        return 0;
    }
    return number;
}

bool CommandDecoder::TryDequeue(Decoded& decoded) {
    return _outputQueue.try_dequeue(decoded);
}

bool CommandDecoder::TryDequeue(int& command) {
    Decoded decoded;
    if (!_outputQueue.try_dequeue(decoded)) return false;
    command = decoded.command;
    return true;
}

void CommandDecoder::Stop() {
    _consumer.Stop();
}

// A number beyond the last text is cut down to it: asking for 9 when 5 are enqueued waits for 5. A
// stopped consumer or the timeout also ends the wait, and the caller is not told which it was.
void CommandDecoder::WaitForDecoding(std::chrono::milliseconds timeout, long long text) {
    std::unique_lock lock(_progressLock);
    _progress.wait_for(lock, timeout, [this, text] {
        return _decoded >= (text > 0 ? std::min(text, _enqueued) : _enqueued) || !_consumer.IsActive();
    });
}

void CommandDecoder::Decode(const std::string& text) {
    if (text.empty()) return;
    // With "go" left over and "on next" arriving, "go on next" is searched, and a phrase "go on"
    // split across two results is found.
    const std::string searched = _undecoded.empty() ? text : _undecoded + " " + text;
    std::size_t end = 0;
    for (auto it = std::sregex_iterator(searched.begin(), searched.end(), _regex);
         it != std::sregex_iterator(); ++it) {
        const auto& match = *it;
        end = static_cast<std::size_t>(match.position(0) + match.length(0));
        for (std::size_t group = 1; group < match.size(); ++group) {
            // The group whose text equals the whole match names the command; group 1 is command 0.
            if (!match[group].matched || match[group].str() != match.str(0)) continue;
            if (group - 1 < _commandCount)
                _outputQueue.enqueue(Decoded{_decoding, static_cast<int>(group - 1), _period});
            break;
        }
    }
    // Without a match end is still 0, so the whole searched text is cut to its last words. After a
    // match the matched words are gone and cannot be found twice.
    _undecoded = CommandWords::LastWords(searched.substr(end), _keptWords);
}

} // namespace Sprekto::Components
