// The names the module records replaced, for the modules that have not
// moved to the records yet (compiled with this header forced in; see
// c/CMakeLists.txt). Each is the field it names, not a copy. Remove the
// header once those modules use the fields.
#pragma once

#include "c/diagnostics.h"
#include "c/expr.h"
#include "c/input.h"
#include "c/lex.h"
#include "c/main.h"
#include "c/output.h"
#include "c/profio.h"
#include "c/sym.h"
#include "c/tree.h"
#include "c/types.h"

// Gives plain global names to fields of the module records by binding a reference to each.
// Reading, assigning or taking the address of such a name acts on the field's own storage, so both
// spellings stay in step without copying. The variables are inline, so the header can be included
// in many source files and still define each name once in the program. A reference cannot be bound
// again, so new values must be assigned into the existing record.
inline auto& program_name = options.program_name;
inline auto& debug_level = options.debug_level;
inline auto& xref_level = options.xref_level;
inline auto& ansi_level = options.ansi_level;
inline auto& print_declarations = options.print_declarations;
inline auto& no_warnings = options.no_warnings;
inline auto& switch_density = options.switch_density;
inline auto& error_limit = options.error_limit;
inline auto& input_name = options.input_name;
inline auto& output_name = options.output_name;
inline auto& error_count = diagnostics.error_count;
inline auto& output_streams = output.streams;
// This name and write_position change together: write_position points into the buffer of the
// stream selected here. Before switching, the old position must be stored in that stream's
// saved_position, as switch_to does; otherwise characters meant for one stream land in another's
// buffer.
inline auto& current_stream = output.current_stream;
inline auto& write_position = output.write_position;
inline auto& input_buffer = input.input_buffer;
inline auto& input_position = input.input_position;
inline auto& input_limit = input.input_limit;
inline auto& line_start = input.line_start;
inline auto& line_number = input.line_number;
inline auto& current_file = input.current_file;
inline auto& primary_file = input.primary_file;
inline auto& bytes_read = input.bytes_read;
inline auto& reading_control_line = input.reading_control_line;
inline auto& current_token = lex.current_token;
inline auto& token_text = lex.token_text;
inline auto& token_symbol = lex.token_symbol;
inline auto& current_coordinate = lex.current_coordinate;
inline auto& constant_token = lex.constant_token;
inline auto& literal_buffer = lex.literal_buffer;
inline auto& literal_length = lex.literal_length;
inline auto& current_level = symbols.current_level;
inline auto& type_by_suffix = symbols.type_by_suffix;
inline auto& label_counter = symbols.label_counter;
inline auto& reference_weight = symbols.reference_weight;
inline auto& char_type = type_system.char_type;
inline auto& double_type = type_system.double_type;
inline auto& float_type = type_system.float_type;
inline auto& int_type = type_system.int_type;
inline auto& long_double_type = type_system.long_double_type;
inline auto& long_type = type_system.long_type;
inline auto& short_type = type_system.short_type;
inline auto& signed_char_type = type_system.signed_char_type;
inline auto& unsigned_char_type = type_system.unsigned_char_type;
inline auto& unsigned_long_type = type_system.unsigned_long_type;
inline auto& unsigned_short_type = type_system.unsigned_short_type;
inline auto& unsigned_type = type_system.unsigned_type;
inline auto& void_type = type_system.void_type;
inline auto& void_pointer_type = type_system.void_pointer_type;
inline auto& max_type_level = type_system.max_type_level;
inline auto& permanent_arena = memory.permanent_arena;
inline auto& function_arena = memory.function_arena;
inline auto& trees_in_pool = memory.trees_in_pool;
inline auto& point_counter = instrumentation.point_counter;
inline auto& profile_entry_count = instrumentation.profile_entry_count;
inline auto& constant_required = expression_parser.constant_required;
// The short names from here on are ordinary words at global scope. A parameter or local variable
// called constants, types or labels hides the reference, and the code then no longer touches the
// symbols record.
inline auto& constants = symbols.constants;
inline auto& externals = symbols.externals;
inline auto& globals = symbols.globals;
inline auto& identifiers = symbols.identifiers;
inline auto& types = symbols.types;
inline auto& labels = symbols.labels;
