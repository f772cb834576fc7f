#!/bin/sh
# Runs the libFuzzer programs of a build made with NOBU_FUZZ, each for
# FUZZ_SECONDS seconds (default 60), one after another:
#
#   fuzz/run.sh BUILD_DIR [target...]        (all targets when none is named)
#
# Each target's corpus is BUILD_DIR/fuzz/corpus/<target>: the seed files
# (the tests' files listed in BUILD_DIR/fuzz/lists/<target>.list) are copied
# in first, and the inputs the fuzzer finds are added there. The regression
# set fuzz/regressions/<target> is read as well. An input that makes a
# program fail is written to BUILD_DIR/fuzz/artifacts/<target>/. FUZZ_FLAGS
# adds libFuzzer options (for example -max_len=16384 -jobs=2).
set -u
build=$1
shift
source_dir=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
targets=${*:-$(cat "$build/fuzz/lists/targets")}
status=0
for target in $targets; do
  program=$build/fuzz/bin/fuzz_$target
  if [ ! -x "$program" ]; then
    echo "fuzz/run.sh: no $program (configure with -DNOBU_FUZZ=ON)" >&2
    exit 2
  fi
  corpus=$build/fuzz/corpus/$target
  artifacts=$build/fuzz/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  # Seeds are named after their paths, so that equal file names in two
  # test directories stay two seeds.
  while read -r seed; do
    [ -n "$seed" ] || continue
    name=$(echo "${seed#"$source_dir"/}" | tr '/' '_')
    cp "$seed" "$corpus/seed_$name"
  done < "$build/fuzz/lists/$target.list"
  # The compiler reads its input in 4096-byte blocks: inputs go beyond one.
  case $target in
    nobucom_*) target_flags="-max_len=10000" ;;
    *) target_flags="" ;;
  esac
  echo "== fuzz_$target for $seconds s"
  # -close_fd_mask=3: the programs' own output is not shown; reports still are.
  # shellcheck disable=SC2086
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
    -artifact_prefix="$artifacts/" $target_flags ${FUZZ_FLAGS:-} "$corpus" "$source_dir/fuzz/regressions/$target" || status=1
done
if [ $status -ne 0 ]; then
  echo "fuzz/run.sh: inputs that failed are in $build/fuzz/artifacts/" >&2
fi
exit $status
