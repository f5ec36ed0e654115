/*
 * Sends each log line to exactly one place: the innermost live capture, else the installed sink,
 * else stderr. The current sink, verbose flag and active capture are process-wide statics that
 * Write reads on every call. Captures link to the one they replaced, so they behave as a stack.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& VerboseFlag() {
    static bool verbose = false;
    return verbose;
}
LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    if (ActiveCapture() != nullptr) {
        ActiveCapture()->entries_.push_back({level, std::string(text)});
        return;
    }
    // An empty std::function tests false and falls through to stderr. An installed sink gets Info
    // lines whatever the verbose flag says, since that flag is read only further down.
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    if (level == LogLevel::Info && !VerboseFlag()) return;
    // A string_view need not end in a null, so its length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

void Log::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}
void Log::SetVerbose(bool verbose) {
    VerboseFlag() = verbose;
}
bool Log::Verbose() {
    return VerboseFlag();
}

// Captures must end in reverse order of creation, because the destructor puts back the pointer
// saved here.
LogCapture::LogCapture() : previous_(ActiveCapture()) {
    ActiveCapture() = this;
}
LogCapture::~LogCapture() {
    ActiveCapture() = previous_;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const auto& e : entries_)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_)
        if (e.level == level) ++n;
    return n;
}

}  // namespace engine
