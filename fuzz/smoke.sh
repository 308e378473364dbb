#!/usr/bin/env bash
# One short, repeatable run of a fuzz target for the test suite: every kept regression input and
# corpus entry once, then mutations of them up to RUNS inputs in all, with a fixed seed.
# Usage: smoke.sh BINARY TARGET_DIR RUNS FINDINGS_DIR
set -euo pipefail
bin=$1 dir=$2 runs=$3 findings=$4

flags=()
if [[ -f $dir/flags ]]; then
  while read -r line; do
    [[ -z $line || $line == \#* ]] || flags+=("$line")
  done <"$dir/flags"
fi
[[ -f $dir/dict ]] && flags+=("-dict=$dir/dict")

# New inputs go to a scratch folder: the committed corpus changes only through scripts/fuzz.sh.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$findings"
inputs=("$scratch" "$dir/corpus")
[[ -d $dir/regressions ]] && inputs+=("$dir/regressions")

"$bin" "${flags[@]}" -runs="$runs" -seed=1 -print_final_stats=1 \
  -artifact_prefix="$findings/" "${inputs[@]}"
