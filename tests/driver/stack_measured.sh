#!/bin/sh
# The cost report against the program as it runs: nobu --size's stack
# figure is the lowest SP that nobusim's trace shows, for a program whose
# deepest path runs with the IRQ handler on top of it, at both levels of
# the compiler; its ROM figure is the bytes of the S-records.
# Usage: stack_measured.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The bytes below $3FFF (the stack top) at the lowest SP of a trace.
measured_stack() {
  awk 'function hex(s,  n, i) { n = 0; for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return n }
       { for (i = 1; i <= NF; i++) if ($i ~ /^SP=/) { v = hex(substr($i, 4)); if (low == "" || v < low) low = v } }
       END { print hex("3FFF") - low }' "$1"
}

# The data bytes of the S1 records from $4000 up (the default map's ROM).
rom_bytes() {
  awk 'function hex(s,  n, i) { n = 0; for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return n }
       /^S1/ { if (hex(substr($0, 5, 4)) >= hex("4000")) total += hex(substr($0, 3, 2)) - 3 }
       END { print total + 0 }' "$1"
}

cp "$files/stack_depth.c" "$files/irq_vector.s" .
for level in default -XO0; do
  option=""
  [ "$level" = -XO0 ] && option=-Wf-XO0
  nobu -s --size $option -o stack.s19 stack_depth.c irq_vector.s > report.txt 2> errors.txt || {
    fail "$level: nobu: $(cat errors.txt)"
    continue
  }
  nobusim --irq 0 --trace stack.s19 > trace.txt 2>&1 || fail "$level: the program failed"
  reported=$(awk '$1 == "stack" { print $2 }' report.txt)
  measured=$(measured_stack trace.txt)
  [ "$reported" = "$measured" ] || fail "$level: stack reported [$reported], measured $measured: $(cat report.txt)"
  grep -q 'then interrupt _on_irq' report.txt || fail "$level: the handler is not on top: $(cat report.txt)"
  rom=$(awk '$1 == "ROM" { print $2 }' report.txt)
  [ "$rom" = "$(rom_bytes stack.s19)" ] || fail "$level: ROM reported [$rom], S-records $(rom_bytes stack.s19)"
done
exit $failures
