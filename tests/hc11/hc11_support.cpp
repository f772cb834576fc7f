#include "hc11_support.h"

#include "c/backend.h"
#include "c/main.h"
#include "c/output.h"
#include "hc11/gen.h"

void hc11_reset(const char* input) {
    com_reset();
    generator = CodeGenerator{};
    options.input_name = input;
    const char* args[] = {"nobucom", nullptr};
    begin_program(1, args);
}

std::string assembly_of(void (*action)(void*), void* context) {
    flush_output();
    host::File file;
    EXPECT_TRUE(host::create_temporary(file));
    set_output_fd(file);
    action(context);
    flush_output();
    set_output_fd(host::standard_output());
    std::string text;
    EXPECT_EQ(host::seek(file, 0, host::Whence::begin), 0);
    char buffer[4096];
    for (long n; (n = host::read(file, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    host::close(file);
    return text;
}
