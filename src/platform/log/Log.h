#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace ph {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

// The debug log. Lines go to standard error (unless turned off), to the log
// file in the data directory once one is set, and to every listener (tests
// and the automation driver capture lines through listeners).
class Log {
  public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Appends to this file from now on; false (with a warning) if it cannot be
    // opened. The file is kept to a bounded size: when it would grow past
    // `maxBytes` it becomes "<path>.1" (replacing the one before) and a fresh
    // file is started, so at most twice `maxBytes` are kept.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
    static bool OpenFile(const std::filesystem::path& path,
                         std::uintmax_t maxBytes = kMaxFileBytes);
    static void CloseFile();
    static void SetEchoToStderr(bool echo);

    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace ph
