#!/bin/sh
# A child ended by a signal is named with the signal, its half-written
# output goes, and so does the S-record file of the failed run, also one
# an earlier run left. Usage: child_signal.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work/segv" "$work/abrt" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Compilers that begin their output and then die.
for signal in SEGV ABRT; do
  directory=$(echo $signal | tr A-Z a-z)
  printf '#!/bin/sh\nfor output; do :; done\necho "\tsect 0" > "$output"\nkill -%s $$\n' $signal \
    > $directory/nobucom
  chmod +x $directory/nobucom
done
cp "$files/a.c" .

# Checks one run: $1 the fake compiler's directory, $2 the message, the
# rest the driver's options.
check_run() {
  directory=$1 message=$2
  shift 2
  out=$(nobu -s -B"$work/$directory/" "$@" a.c 2>&1)
  status=$?
  [ $status -eq 1 ] || fail "$directory $*: status $status, not 1"
  [ "$out" = "$message" ] || fail "$directory $*: message: $out"
  [ -f a.s ] && fail "$directory $*: a.s left behind"
  [ -f a.i ] && fail "$directory $*: a.i left behind"
}

check_run segv "nobu: $work/segv/nobucom terminated by signal 11 (SIGSEGV)" -S
check_run abrt "nobu: $work/abrt/nobucom terminated by signal 6 (SIGABRT)" -S
nobu -s -o kept.s19 a.c || fail "the first build failed"
check_run segv "nobu: $work/segv/nobucom terminated by signal 11 (SIGSEGV)" -o kept.s19
[ -f kept.s19 ] && fail "the failed build left kept.s19 of the build before"
exit $failures
