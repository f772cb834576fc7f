#!/bin/sh
# The programs come from the driver's own directory or an absolute PATH
# entry, never from the current directory; without a library beside the
# driver, the startup file comes only from the current directory or
# NOBU_LIB. Usage: search.sh BINDIR BUILDDIR FILES WORK
set -u
bin=$1 files=$3 work=$4
rm -rf "$work" && mkdir -p "$work/lone/bin" "$work/here" && cd "$work/here" || exit 1
unset NOBU_LIB NOBU_INCLUDE
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A driver on its own: no share/nobu beside it and no nobuas.
cp "$bin/nobu" "$bin/nobupp" "$bin/nobucom" "$work/lone/bin/"
lone="$work/lone/bin/nobu"
cp "$files/a.c" "$files/lib/crt.s" .
cat > nobuas <<'END'
#!/bin/sh
touch ran-from-current-directory
END
chmod +x nobuas
mkdir sub && cp nobuas sub/

for path in ".:/usr/bin:/bin" ":/usr/bin:/bin" "sub:/usr/bin:/bin" "/usr/bin:/bin:"; do
  out=$(PATH="$path" "$lone" a.c 2>&1)
  status=$?
  [ $status -eq 100 ] || fail "PATH=$path: status $status, not 100"
  case $out in
    *"can't execute \`nobuas'"*) ;;
    *) fail "PATH=$path: no message about nobuas: $out" ;;
  esac
  [ -f ran-from-current-directory ] && fail "PATH=$path: the nobuas of the current directory ran"
  [ -f sub/ran-from-current-directory ] && fail "PATH=$path: a relative PATH entry was searched"
  [ -f a.i ] && fail "PATH=$path: a.i left behind"
  rm -f ran-from-current-directory
done

# An absolute PATH entry is searched after the driver's own directory.
mkdir -p "$work/tools" && cp "$bin/nobuas" "$work/tools/"
rm crt.s
# The assembler still runs, but the failed run leaves no S-record file.
out=$(PATH="$work/tools:/usr/bin:/bin" "$lone" -s -v a.c 2>&1)
status=$?
[ $status -eq 1 ] || fail "no startup file: status $status, not 1"
case $out in
  *"nobu: startup file crt.s not found"*) ;;
  *) fail "no startup file: no message: $out" ;;
esac
case $out in
  *"nobuas --messages=file-line -o nobuout.s19 a.s"*) ;;
  *) fail "no startup file: the assembler did not run: $out" ;;
esac
[ -f nobuout.s19 ] && fail "no startup file: nobuout.s19 left behind"
exit $failures
