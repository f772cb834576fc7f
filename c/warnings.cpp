// Language-level options and the -Wall checks.
#include "c/warnings.h"

#include <cstring>

#include "c/diagnostics.h"
#include "c/main.h"

LanguageOptions language;

void reset_language_options() { language = LanguageOptions{}; }

namespace {

// The -std= values of C89; any other accepted value takes C99's habits,
// as the compiler always does.
constexpr const char* C89_LEVELS[] = {"c89", "c90", "gnu89", "gnu90", "iso9899:1990", "iso9899:199409"};

bool is_c89_level(const char* value) {
    for (const char* level : C89_LEVELS) {
        if (std::strcmp(value, level) == 0) return true;
    }
    return false;
}

}  // namespace

bool read_language_option(const char* arg) {
    if (std::strncmp(arg, "-std=", 5) == 0) {
        language.c89 = is_c89_level(arg + 5);
    } else if (std::strcmp(arg, "-ansi") == 0) {
        language.c89 = true;
    } else if (std::strcmp(arg, "-pedantic") == 0 || std::strcmp(arg, "-pedantic-errors") == 0) {
        language.pedantic = true;
    } else if (std::strcmp(arg, "-Wall") == 0) {
        language.all_warnings = true;
        if (options.ansi_level < 1) options.ansi_level = 1;
    } else if (std::strcmp(arg, "-Wextra") == 0) {
        options.ansi_level = 2;
    } else if (std::strcmp(arg, "-Werror") == 0) {
        language.warnings_are_errors = true;
    } else {
        return false;
    }
    return true;
}

bool strict_c89() { return language.c89 && language.pedantic; }

void refuse_in_c89(const char* habit) {
    if (strict_c89()) report_error("%s is not C89\n", habit);
}
