#!/bin/sh
# The make-based example: the dependency files nobu writes (-MMD -MP) make
# a header change rebuild the units that include it and no other, and a
# header deleted from the sources breaks nothing.
# Usage: make_example.sh BINDIR EXAMPLEDIR WORK
set -u
bin=$1 example=$2 work=$3
command -v make >/dev/null 2>&1 || exit 77
rm -rf "$work" && mkdir -p "$work" && cp "$example"/* "$work" && cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
build() { make NOBU="$bin/nobu" NOBUSIM="$bin/nobusim" "$@" 2>&1; }
# The units make compiled in a run: the -c lines of its output.
compiled() { printf '%s\n' "$1" | sed -n 's/.* -c -o \([^ ]*\) .*/\1/p' | tr '\n' ' '; }
# A later modification time than anything the last build wrote.
touch_later() { sleep 1; touch "$1"; }

out=$(build) || fail "first build: $out"
[ "$(compiled "$out")" = "main.s count.s " ] || fail "first build compiled: $(compiled "$out")"
out=$(build) && [ -z "$(compiled "$out")" ] || fail "nothing changed, yet: $out"

touch_later table.h
out=$(build) && [ "$(compiled "$out")" = "count.s " ] || fail "after table.h: $(compiled "$out") ($out)"
touch_later count.h
out=$(build) && [ "$(compiled "$out")" = "main.s count.s " ] || fail "after count.h: $(compiled "$out") ($out)"
touch_later main.c
out=$(build) && [ "$(compiled "$out")" = "main.s " ] || fail "after main.c: $(compiled "$out") ($out)"

out=$(build -s run) || fail "run: $out"
[ "$(printf '%s\n' "$out" | tail -n 1)" = "255 has 8 bits set" ] || fail "run printed: $out"

# A header no unit includes any more, then deleted: -MP's empty rules keep
# make from asking how to build it.
sleep 1
sed '/table.h/d; s/NIBBLE_BITS\[byte & 15\] + NIBBLE_BITS\[byte >> 4\]/byte == 0 ? 0 : (byte \& 1) + bits_set((unsigned char)(byte >> 1))/' \
  count.c > count.new && mv count.new count.c && rm table.h
out=$(build) && [ "$(compiled "$out")" = "count.s " ] || fail "after deleting table.h: $out"
grep -q table.h count.d && fail "count.d still names table.h"

[ $failures -eq 0 ] || exit 1
echo "all passed"
