#!/bin/sh
# The cost report against the program as it runs, at both levels of the
# compiler: for a program whose deepest path runs with the IRQ handler on
# top of it and XIRQ on top of that, nobu --size's figures for main and the
# handlers add up to the lowest SP of nobusim's trace; its ROM figure (code, the variables' image
# and the vectors) is the S-records' bytes. On the default map and on e9's.
# Usage: stack_measured.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The bytes below the stack top $2 at the lowest SP of the trace $1.
measured_stack() {
  awk -v top="$2" 'function hex(s,  n, i) { n = 0; for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return n }
       { for (i = 1; i <= NF; i++) if ($i ~ /^SP=/) { v = hex(substr($i, 4)); if (low == "" || v < low) low = v } }
       END { print hex(top) - low }' "$1"
}

# The data bytes of the S1 records of $1 from the ROM's first address $2 up.
rom_bytes() {
  awk -v first="$2" 'function hex(s,  n, i) { n = 0; for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789ABCDEF", substr(s, i, 1)) - 1; return n }
       /^S1/ { if (hex(substr($0, 5, 4)) >= hex(first)) total += hex(substr($0, 3, 2)) - 3 }
       END { print total + 0 }' "$1"
}

cp "$files/stack_depth.c" .
# map, its stack top and its ROM's first address
for map in "default 3FFF 4000" "e9 01FF D000"; do
  set -- $map
  for level in default -XO0; do
    option=""
    [ "$level" = -XO0 ] && option=-Wf-XO0
    what="$1 $level"
    nobu -s --size -map=$1 $option -o stack.s19 stack_depth.c > report.txt 2> errors.txt || {
      fail "$what: nobu: $(cat errors.txt)"
      continue
    }
    nobusim --irq 0 --xirq 0 --trace stack.s19 > trace.txt 2>&1 || fail "$what: the program failed"
    # main's deepest below its return address, that return address, the
    # IRQ handler with its entry on top, and the XIRQ handler on top of
    # that, is where the run's SP goes lowest. The whole figure may be
    # above it (the start-up pushes exit's argument, which counts for its
    # call of main too), never below.
    main=$(awk '$1 == "_main" { print $3 }' report.txt)
    on_top() {
      awk -v kind="$1" -v name="$2" '$1 == "deepest:" { for (i = 1; i < NF - 1; i++) if ($i == kind && $(i + 1) == name) print $(i + 2) }' report.txt
    }
    handler=$(on_top interrupt _on_irq)
    xirq=$(on_top XIRQ _on_xirq)
    total=$(awk '$1 == "stack" { print $2 == "at" ? $4 : $2 }' report.txt)
    measured=$(measured_stack trace.txt $2)
    [ -n "$main" ] && [ -n "$handler" ] && [ -n "$xirq" ] && [ $((main + 2 + handler + xirq)) = "$measured" ] ||
      fail "$what: main [$main], IRQ [$handler] and XIRQ [$xirq] do not add up to the $measured bytes measured: $(cat report.txt)"
    [ -n "$total" ] && [ "$total" -ge "$measured" ] || fail "$what: stack reported [$total], measured $measured"
    rom=$(awk '$1 == "ROM" { print $2 }' report.txt)
    [ "$rom" = "$(rom_bytes stack.s19 $3)" ] || fail "$what: ROM reported [$rom], S-records $(rom_bytes stack.s19 $3)"
  done
done
exit $failures
