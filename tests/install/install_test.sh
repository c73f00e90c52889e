#!/bin/sh
# The program as a user gets it: installed into a temporary prefix and run
# from there in another directory, and packaged as a Debian package whose
# file list and dependencies are checked and which lintian passes (when
# lintian is installed: scripts/setup.sh installs it).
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
for file in bin/amortix share/man/man1/amortix.1.gz share/man/man5/amortix-events.5.gz share/doc/amortix/README.md \
  share/doc/amortix/copyright \
  share/doc/amortix/changelog.gz share/bash-completion/completions/amortix share/zsh/site-functions/_amortix \
  share/fish/vendor_completions.d/amortix.fish; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# The installed README speaks of nothing that is not installed.
! grep -n 'scripts/\|\.ci/' "$doc/README.md" || fail "the installed README points at the source tree"
grep -q '^## Reports from the command line' "$doc/README.md" || fail "the installed README lacks the user's sections"
# The MIT license, in Debian's copyright format.
grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no license"
grep -q '^ Permission is hereby granted, free of charge' "$doc/copyright" || fail "the copyright file lacks the license"
# whatis reads the NAME line: plain words, no special characters.
gzip -dc "$prefix/share/man/man1/amortix.1.gz" | sed -n '/^\.SH NAME/{n;p;}' | grep -q '^amortix \\- [a-z0-9 ,-]*$' ||
  fail "the manual page's NAME line: $(gzip -dc "$prefix/share/man/man1/amortix.1.gz" | sed -n '/^\.SH NAME/{n;p;}')"
# As whatis shows it (lexgrog is how mandb reads it).
if command -v lexgrog >/dev/null 2>&1; then
  whatis_line=$(lexgrog "$prefix/share/man/man1/amortix.1.gz")
  case $whatis_line in
  *'"amortix - loan analysis on an 80x25 text screen and from the command line"') ;;
  *) fail "whatis reads: $whatis_line" ;;
  esac
fi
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
for file in ./usr/bin/amortix ./usr/share/man/man1/amortix.1.gz ./usr/share/man/man5/amortix-events.5.gz \
  ./usr/share/doc/amortix/README.md ./usr/share/doc/amortix/examples/HOME.events \
  ./usr/share/doc/amortix/copyright ./usr/share/doc/amortix/changelog.gz ./usr/share/doc/amortix/examples/MORTGAGE.LPF \
  ./usr/share/bash-completion/completions/amortix ./usr/share/zsh/vendor-completions/_amortix \
  ./usr/share/fish/vendor_completions.d/amortix.fish; do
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
if command -v lintian >/dev/null 2>&1; then
  # Errors and warnings fail; the informational tags are only shown with -I.
  if ! findings=$(lintian --fail-on error,warning "$1" 2>&1); then
    fail "lintian: $(echo "$findings" | grep -v '^running with root privileges' | tr '\n' ' ')"
  fi
fi
