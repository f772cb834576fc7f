// The message form that editors and IDEs follow, "FILE:LINE: error: TEXT",
// which every program writes when its command line holds FILE_LINE_OPTION
// (the driver always gives it). Run without it, each program keeps its own
// form. A message that points into no file reads "PROGRAM: error: TEXT".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace messages {

inline constexpr std::string_view FORM_OPTION = "--messages";  // nobusim also takes "--messages file-line"
inline constexpr std::string_view FILE_LINE_FORM = "file-line";
inline constexpr std::string_view FILE_LINE_OPTION = "--messages=file-line";

// A note follows an error or a warning and says more about it.
enum class Severity { error, warning, note };

inline std::string_view severity_word(Severity severity) {
    switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    default: return "note";
    }
}

// "FILE:LINE: error: "
inline std::string file_line_heading(std::string_view file, std::uint64_t line, Severity severity) {
    std::string heading(file);
    heading += ':';
    heading += std::to_string(line);
    heading += ": ";
    heading += severity_word(severity);
    heading += ": ";
    return heading;
}

// "PROGRAM: error: "
inline std::string program_heading(std::string_view program, Severity severity) {
    std::string heading(program);
    heading += ": ";
    heading += severity_word(severity);
    heading += ": ";
    return heading;
}

// A name in a line mark may stand between double quotes; messages show it
// without them, as the file is named.
inline std::string_view unquoted(std::string_view name) {
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return name.substr(1, name.size() - 2);
    return name;
}

}  // namespace messages
