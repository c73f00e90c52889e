#!/bin/sh
# The program as a user gets it: installed into a temporary prefix and run
# from there in another directory, and packaged as a Debian package whose
# file list and dependencies are checked.
#   install_test.sh CMAKE CPACK BUILD_DIR VERSION
set -eu
cmake=$1 cpack=$2 build=$3 version=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install test: $*" >&2
  exit 1
}

prefix=$tmp/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
doc=$prefix/share/doc/amortix
here=$(cd "$(dirname "$0")" && pwd)
for file in bin/amortix share/man/man1/amortix.1 share/man/man5/amortix-events.5 share/doc/amortix/README.md; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
for loan in MORTGAGE CAR BALLOON HOME; do
  [ -f "$doc/examples/$loan.LPF" ] || fail "examples/$loan.LPF is not installed"
done
[ -f "$doc/examples/HOME.events" ] || fail "examples/HOME.events is not installed"

mkdir "$tmp/work"
cd "$tmp/work"
[ "$("$prefix/bin/amortix" --version)" = "amortix $version" ] || fail "--version of the installed program"
"$prefix/bin/amortix" report --report schedule -o mortgage.csv "$doc/examples/MORTGAGE.LPF"
# 360 monthly payments from January 2027, the last in December 2056.
[ "$(wc -l <mortgage.csv)" -eq 361 ] || fail "the schedule has $(wc -l <mortgage.csv) lines"
tail -n 1 mortgage.csv | grep -q '^360,2056-12-01,' || fail "the last payment: $(tail -n 1 mortgage.csv)"
"$prefix/bin/amortix" report -o mortgage.pdf "$doc/examples/MORTGAGE.LPF"
head -c 5 mortgage.pdf | grep -q '%PDF-' || fail "the PDF report"
# The PDF module comes from the installed library directory, and only with it.
sh "$here/links_no_pdf_stack.sh" "$prefix/bin/amortix" || fail "the installed program links the PDF stack"
module=$(find "$prefix" -name amortix-pdf.so)
[ -n "$module" ] || fail "the PDF module is not installed"
mv "$module" "$module.away"
if "$prefix/bin/amortix" report -o away.pdf "$doc/examples/MORTGAGE.LPF" 2>away.err; then
  fail "a PDF without the installed module"
fi
grep -q 'PDF module' away.err || fail "without the module: $(cat away.err)"
mv "$module.away" "$module"
[ ! -e COVER5.DAT ] || fail "report wrote COVER5.DAT"
# The example's events: a skip makes its 360 payments 361.
"$prefix/bin/amortix" events "$doc/examples/HOME.LPF" | grep -q '^With the events: 361 payments' ||
  fail "the example's events: $("$prefix/bin/amortix" events "$doc/examples/HOME.LPF" 2>&1)"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
set -- "$tmp"/package/*.deb
[ -f "$1" ] || fail "cpack made no .deb"
files=$(dpkg-deb -c "$1")
for file in ./usr/bin/amortix ./usr/share/man/man1/amortix.1 ./usr/share/man/man5/amortix-events.5 \
  ./usr/share/doc/amortix/README.md ./usr/share/doc/amortix/examples/MORTGAGE.LPF \
  ./usr/share/doc/amortix/examples/HOME.events; do
  echo "$files" | grep -q " $file\$" || fail "the package lacks $file"
done
echo "$files" | grep -q ' \./usr/lib/.*amortix/amortix-pdf\.so$' || fail "the package lacks the PDF module"
# The packaged program, unpacked where it lies, writes a PDF through its module.
dpkg-deb -x "$1" "$tmp/unpacked"
sh "$here/links_no_pdf_stack.sh" "$tmp/unpacked/usr/bin/amortix" || fail "the packaged program links the PDF stack"
"$tmp/unpacked/usr/bin/amortix" report -o packaged.pdf "$doc/examples/MORTGAGE.LPF"
head -c 5 packaged.pdf | grep -q '%PDF-' || fail "the packaged program's PDF report"
depends=$(dpkg-deb -f "$1" Depends)
for package in libncursesw6 libcairo2 libfreetype6 libfontconfig1 fonts-dejavu-core; do
  case ", $depends," in
  *", $package"[\ ,]*) ;;
  *) fail "the package does not depend on $package: $depends" ;;
  esac
done
