#!/bin/sh
# An interrupt or termination signal while a child runs: the child is
# stopped, the intermediate files are removed, and the driver exits with
# status 100. Usage: interrupt.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work/term" "$work/int" && cd "$work" || exit 1
export PATH="$bin:/usr/bin:/bin"
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Compilers that show they have started, then wait for a long time. A shell
# starts background jobs with the interrupt ignored, so the interrupt comes
# from the compiler itself, sent to the driver running in the foreground.
cat > term/nobucom <<'END'
#!/bin/sh
echo $$ > child.pid
exec sleep 60
END
cat > int/nobucom <<'END'
#!/bin/sh
echo $$ > child.pid
kill -INT $PPID
exec sleep 60
END
chmod +x term/nobucom int/nobucom
cp "$files/a.c" .

# Checks what a run interrupted by SIG$1 left: its status is $2.
check_after() {
  [ "$2" -eq 100 ] || fail "SIG$1: status $2, not 100"
  [ -f a.i ] && fail "SIG$1: a.i left behind"
  [ -f a.s ] && fail "SIG$1: a.s appeared"
  child=$(cat child.pid 2>/dev/null)
  [ -n "$child" ] || fail "SIG$1: the compiler never started"
  if [ -n "$child" ] && kill -0 "$child" 2>/dev/null; then
    fail "SIG$1: the compiler still runs"
    kill -KILL "$child"
  fi
}

nobu -B"$work/term/" a.c &
driver=$!
tries=0
while [ ! -s child.pid ] && [ $tries -lt 400 ]; do sleep 0.05; tries=$((tries + 1)); done
[ -f a.i ] || fail "SIGTERM: no a.i while the compiler runs"
kill -TERM $driver
wait $driver
check_after TERM $?

rm -f child.pid
nobu -B"$work/int/" a.c
check_after INT $?
exit $failures
