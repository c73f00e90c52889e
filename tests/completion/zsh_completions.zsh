#!/usr/bin/env zsh
# The completions zsh offers at the end of a command line, one a line, as an
# interactive zsh (in a pseudo-terminal of zsh's own zpty module) finds them
# when Tab is pressed there:
#   zsh -f zsh_completions.zsh DIRECTORY_OF__amortix 'amortix report --format '
# Every match the completion functions add is written to a file; the run is
# over when the completion system's last hook has written its mark there.
emulate -L zsh
completions=$1 line=$2
zmodload zsh/zpty || exit 3
out=$(mktemp) || exit 3
trap 'zpty -d probe 2>/dev/null; rm -f $out' EXIT
zpty probe zsh -f -i
zpty -w probe "fpath=(${(q)completions} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w probe "compadd() { local -a found; builtin compadd -A found \"\$@\"; print -rl -- \$found >>| ${(q)out}; builtin compadd \"\$@\"; }"
zpty -w probe "comppostfuncs=(_probe_done); _probe_done() { print -r -- '<done>' >>| ${(q)out}; }"
zpty -w -n probe "$line"$'\t'
# The state to wait for is the mark; the limit only stops a shell that hangs.
for i in {1..1200}; do
  if grep -qx '<done>' $out 2>/dev/null; then
    grep -vx '<done>' $out
    exit 0
  fi
  sleep 0.05
done
echo "zsh gave no completions for: $line" >&2
exit 1
