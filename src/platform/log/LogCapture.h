#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace ph {

// Records every log line written while it lives (tests, automation driver).
class LogCapture {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    std::vector<Line> Take();  // the lines so far, clearing the record
    bool Contains(LogLevel level, const std::string& fragment) const;
    int Count(LogLevel level) const;
    // Every line so far, one per line, for failure messages.
    std::string Text() const;
    void Clear() { lines_.clear(); }

  private:
    int listenerId_ = 0;
    std::vector<Line> lines_;
};

}  // namespace ph
