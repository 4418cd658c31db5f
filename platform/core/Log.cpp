#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <map>

namespace Okavel {

namespace {
struct Sinks {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};
Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}
} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    for (auto& [id, sink] : s.sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = TheSinks();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::AddStandardErrorSink() {
    // Once per process: a program may ask before its runner does, and each line is printed once.
    static std::once_flag added;
    std::call_once(added, [] {
        AddSink([](const LogEntry& e) {
            std::fprintf(stderr, "[%s] %s\n", std::string(ToString(e.level)).c_str(), e.text.c_str());
        });
    });
}

MemoryLogSink::MemoryLogSink() {
    _id = Log::AddSink([this](const LogEntry& e) {
        std::lock_guard lock(_mutex);
        _entries.push_back(e);
    });
}

MemoryLogSink::~MemoryLogSink() { Log::RemoveSink(_id); }

std::vector<LogEntry> MemoryLogSink::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

bool MemoryLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool MemoryLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(_mutex);
    for (auto& e : _entries)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

std::string MemoryLogSink::All() const {
    std::lock_guard lock(_mutex);
    std::string all;
    for (auto& e : _entries) all += e.text + "\n";
    return all;
}

void MemoryLogSink::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

} // namespace Okavel
