# Shared by the benchmarks that run generated code on nobusim (bench/opt,
# bench/wide): sourced after they set bin, work and peer.

# The code bytes of nobuas -m's summary in file $1: section 0 less the
# image of section 1 (the variables' initial bytes, which the start-up copies).
section_bytes() {
  awk '$1 == "section" && $2 == 0 { code = $NF + 0; for (i = 1; i < NF; i++) if ($i == "bytes") code = $(i + 1) }
       $1 == "section" && $2 == 1 { for (i = 1; i < NF; i++) if ($i == "bytes") image = $(i + 1) }
       END { print code - image }' "$1"
}

# The bytes of the start-up nobu links in, measured on a program whose main
# is one rts (that rts not counted); $@ are nobu options of the model.
startup_bytes() {
  printf '\tsect 0\n_main:\n\trts\n' > "$work/stub.s"
  env -u NOBU_LIB "$bin/nobu" "$@" -m -o "$work/stub.s19" "$work/stub.s" > "$work/stub.map"
  echo $(( $(section_bytes "$work/stub.map") - 1 ))
}

# Runs $1.s19 and prints its cycles; a program that fails its check stops the benchmark.
run_cycles() {
  if ! "$bin/nobusim" --cycles --max-cycles 200000000 "$1.s19" > "$1.out" 2> "$1.cycles"; then
    echo "$2: the program does not check out ($(head -c 200 "$1.out"))" >&2
    exit 1
  fi
  sed -n 's/^cycles=//p' "$1.cycles"
}

# Sets have_peer to yes when the peer compiler and its binutils are there.
find_peer() {
  have_peer=no
  if [ -x "$peer/cc.sh" ] && command -v m68hc11-size >/dev/null 2>&1; then
    have_peer=yes
  else
    echo "the peer compiler is missing ($peer, or m68hc11-size of binutils-m68hc1x): no GCC figures"
  fi
}
