/*
 * Keeps a copy of each line the log passes to its listener, in order of arrival, for searching or
 * counting afterwards. The callback holds this object's address, so the destructor must unregister
 * it before the record is destroyed.
 */
#include "platform/log/LogCapture.h"

#include <utility>

namespace ph {

LogCapture::LogCapture() {
    listenerId_ = Log::AddListener([this](LogLevel level, const std::string& text) {
        lines_.push_back({level, text});
    });
}

LogCapture::~LogCapture() {
    Log::RemoveListener(listenerId_);
}

std::vector<LogCapture::Line> LogCapture::Take() {
    return std::exchange(lines_, {});
}

bool LogCapture::Contains(LogLevel level, const std::string& fragment) const {
    for (const Line& line : lines_) {
        // Level and text must match in the same line; an empty fragment matches any line of that
        // level.
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const Line& line : lines_) n += line.level == level ? 1 : 0;
    return n;
}

std::string LogCapture::Text() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += '\n';
    }
    return out;
}

}  // namespace ph
