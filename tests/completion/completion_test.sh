#!/bin/sh
# The completion scripts the build made, loaded by each shell, asked for the
# completions of a table of command lines in a directory of loan files and
# others; each answer must be exactly the words expected (directories with
# their slash taken off, descriptions dropped).
# The commands expected are those `amortix --help` lists, so a command
# added later must be completed too.
#   completion_test.sh COMPLETION_DIR AMORTIX
# A shell that is not installed is skipped (scripts/setup.sh installs all
# three, so CI asks all of them).
set -eu
completions=$1
commands=$("$2" --help | sed -n '/^Commands:/,/^$/p' | awk 'NR > 1 && NF { print $1 }' | LC_ALL=C sort | tr '\n' ' ')
commands=${commands% }
starting_re=$(echo "$commands" | tr ' ' '\n' | grep '^re' | tr '\n' ' ')
starting_re=${starting_re% }
for expected in compare completion help new render report show; do
  case " $commands " in *" $expected "*) ;; *) echo "amortix --help lists no $expected: $commands"; exit 1 ;; esac
done
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/zsh" "$tmp/work"
cp "$completions/amortix.zsh" "$tmp/zsh/_amortix"
cd "$tmp/work"
: >HOME.LPF
: >CAR.lpf
: >notes.txt
mkdir loans

bash_words() {
  bash --norc --noprofile -c '
    . "$1"
    read -r -a COMP_WORDS <<<"$2"
    case $2 in *" ") COMP_WORDS+=("") ;; esac
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    _amortix
    printf "%s\n" "${COMPREPLY[@]}"' bash "$completions/amortix.bash" "$1"
}
zsh_words() { zsh -f "$here/zsh_completions.zsh" "$tmp/zsh" "$1"; }
fish_words() { fish --no-config -c "source '$completions/amortix.fish'; complete -C '$1'" | cut -f1; }

failed=0
for shell in bash zsh fish; do
  if ! command -v "$shell" >/dev/null 2>&1; then
    echo "skipped: $shell is not installed"
    continue
  fi
  while IFS='|' read -r line expected; do
    [ -n "$line" ] || continue
    got=$("${shell}_words" "$line" | sed 's|/$||' | grep -v '^$' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//')
    expected=$(echo "$expected" | tr ' ' '\n' | grep -v '^$' | LC_ALL=C sort -u | tr '\n' ' ' | sed 's/ $//')
    if [ "$got" != "$expected" ]; then
      echo "$shell: '$line' gave '$got', not '$expected'"
      failed=1
    fi
  done <<CASES
amortix rep|report
amortix help sh|show
amortix re|$starting_re
amortix report --format |csv json pdf png prn svg text
amortix report -f j|json
amortix report -r sav|savings
amortix report --no-c|--no-cover
amortix show -f |csv json pdf text
amortix compare --form|--format
amortix completion |bash fish zsh
amortix new --subt|--subtotals-month
amortix report |CAR.lpf HOME.LPF loans
amortix show H|HOME.LPF
amortix new -o |CAR.lpf HOME.LPF loans
amortix report -o n|notes.txt
amortix |CAR.lpf HOME.LPF $commands loans
amortix event |CAR.lpf HOME.LPF loans
amortix show --events |CAR.lpf HOME.LPF loans notes.txt
amortix refinance --plot n|notes.txt
amortix report --scenario |best index worst
amortix apr --unit |biweek bimonth day halfyear month quarter semimonth week year
CASES
done
exit $failed
