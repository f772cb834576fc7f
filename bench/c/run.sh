#!/bin/sh
# The lexer and interning of nobucom over a generated 4 MB unit, in MB/s,
# each with the ratio to its peer in the same run: a bare word scan of the
# same blocks, and a standard hash set of strings. Then the growth of the
# interning cost per name from 20 000 to 80 000 names that share their
# ending (1.00 is linear), beside that of the hash set. Usage: run.sh BUILDDIR
set -e
build=${1:-build-bench}
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bin/com_bench" --benchmark_min_time=0.5 | tee "$out"
awk '
  /^BM_/ {
    for (i = 1; i <= NF; i++) if ($i ~ /^bytes_per_second=/) {
      v = $i; sub(/bytes_per_second=/, "", v); unit = v; sub(/[0-9.]+/, "", unit); sub(/[^0-9.].*/, "", v)
      scale = unit ~ /^G/ ? 1024 : unit ~ /^M/ ? 1 : unit ~ /^k/ ? 1 / 1024 : 1 / 1048576
      speed[$1] = v * scale
    }
    for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) {
      v = $i; sub(/items_per_second=/, "", v); unit = v; sub(/[0-9.]+/, "", unit); sub(/[^0-9.].*/, "", v)
      scale = unit ~ /^G/ ? 1e9 : unit ~ /^M/ ? 1e6 : unit ~ /^k/ ? 1e3 : 1
      rate[$1] = v * scale
    }
  }
  END {
    printf "lexer:     %8.1f MB/s, %.2f x the word scan (%.1f MB/s)\n", speed["BM_Lexer"], speed["BM_Lexer"] / speed["BM_LexerPeerWordScan"], speed["BM_LexerPeerWordScan"]
    printf "interning: %8.1f MB/s, %.2f x the hash set (%.1f MB/s)\n", speed["BM_Intern"], speed["BM_Intern"] / speed["BM_InternPeerHashSet"], speed["BM_InternPeerHashSet"]
    small = "BM_InternSharedEnding/20000"; large = "BM_InternSharedEnding/80000"
    peer_small = "BM_InternSharedEndingPeerHashSet/20000"; peer_large = "BM_InternSharedEndingPeerHashSet/80000"
    printf "interning names with a shared ending: %.0f ns per name for 20 000, %.0f for 80 000: growth %.2f (the hash set: %.2f)\n", 1e9 / rate[small], 1e9 / rate[large], rate[small] / rate[large], rate[peer_small] / rate[peer_large]
  }' "$out"
