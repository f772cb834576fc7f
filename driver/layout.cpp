// Where the startup file and the target headers are, and the options that
// depend on what is installed.
//
// The driver finds its library relative to its own executable, so the same
// program works from the build tree and from any installation prefix. The
// build tree is recognised by the directory CMake built the programs into;
// there the library is the project's own runtime/ and include/, so edits to
// them take effect without installing.
#include "driver/driver.h"
#include "host/host.h"

namespace nobu {

namespace {

constexpr std::string_view BUILD_PROGRAM_DIRECTORY = NOBU_BUILD_PROGRAM_DIRECTORY;
constexpr std::string_view SOURCE_DIRECTORY = NOBU_SOURCE_DIRECTORY;
constexpr std::string_view INSTALLED_LIBRARY = "/share/nobu";
constexpr std::string_view INSTALLED_INCLUDE = "/share/nobu/include";

struct Layout {
    bool known = false;
    std::string startup_directory;
    std::string include_directory;
};
Layout layout;

std::string parent_directory(const std::string& directory) {
    std::size_t slash = directory.rfind('/');
    return slash == std::string::npos ? std::string() : directory.substr(0, slash);
}

const Layout& library_layout() {
    if (layout.known) return layout;
    layout.known = true;
    std::string own = host::program_directory();
    if (own.empty()) return layout;
    if (host::same_file(own.c_str(), std::string(BUILD_PROGRAM_DIRECTORY).c_str())) {
        layout.startup_directory = std::string(SOURCE_DIRECTORY) + "/runtime";
        layout.include_directory = std::string(SOURCE_DIRECTORY) + "/include";
    } else {
        std::string prefix = parent_directory(own);
        layout.startup_directory = prefix + std::string(INSTALLED_LIBRARY);
        layout.include_directory = prefix + std::string(INSTALLED_INCLUDE);
    }
    return layout;
}

// The directory the startup file comes from, with its separator; empty for
// the current directory. False when there is none.
bool startup_directory(std::string& directory) {
    StartupLocation startup = locate_startup();
    if (startup.path.empty()) return false;
    directory = startup.path.substr(0, startup.path.size() - STARTUP_FILE.size());
    return true;
}

}  // namespace

std::string library_startup_directory() { return library_layout().startup_directory; }

std::string library_include_directory() { return library_layout().include_directory; }

std::string library_module_directory() {
    std::string base;
    if (const char* nobu_lib = host::environment("NOBU_LIB")) {
        base = nobu_lib;
    } else {
        base = library_startup_directory();
        if (base.empty()) return base;
    }
    return with_separator(with_separator(base) + std::string(LIBRARY_DIRECTORY));
}

std::string with_separator(std::string directory) {
    if (directory.empty() || directory.back() != '/') directory += '/';
    return directory;
}

StartupLocation locate_startup() {
    StartupLocation startup;
    if (host::readable(std::string(STARTUP_FILE).c_str())) {
        startup.source = StartupSource::current_directory;
        startup.path = STARTUP_FILE;
        return startup;
    }
    if (const char* nobu_lib = host::environment("NOBU_LIB")) {
        startup.source = StartupSource::nobu_lib;
        std::string path = with_separator(nobu_lib) + std::string(STARTUP_FILE);
        if (path.size() >= STARTUP_PATH_LIMIT) {
            startup.too_long = true;
        } else {
            startup.path = path;
        }
        return startup;
    }
    std::string library = library_startup_directory();
    if (!library.empty()) {
        std::string path = with_separator(library) + std::string(STARTUP_FILE);
        if (host::readable(path.c_str())) {
            startup.source = StartupSource::library;
            startup.path = path;
        }
    }
    return startup;
}

bool host_option(std::string_view option) {
    if (option == "-g" || option == "-p" || option == "-pg") return true;
    if (option != "-b") return false;
    std::string directory;
    if (!startup_directory(directory)) return false;
    return host::readable((directory + std::string(COUNTING_SUPPORT_FILE)).c_str());
}

}  // namespace nobu
