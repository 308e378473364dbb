#!/usr/bin/env bash
# One short, repeatable run of a fuzz target for the test suite: every kept regression input and
# corpus entry once, then mutations of them up to RUNS inputs in all, with a fixed seed.
# Usage: smoke.sh BINARY TARGET_DIR RUNS FINDINGS_DIR [SAMPLE]
# SAMPLE N replays every N-th corpus input (in name order) instead of all of them.
set -euo pipefail
bin=$1 dir=$2 runs=$3 findings=$4 sample=${5:-1}
[[ $sample =~ ^[1-9][0-9]*$ ]] || { echo "smoke.sh: SAMPLE must be a positive number" >&2; exit 2; }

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
mkdir -p "$findings" "$scratch/new"
inputs=("$scratch/new" "$dir/corpus")
if ((sample > 1)); then
  mkdir "$scratch/sample"
  i=0
  for f in "$dir"/corpus/*; do
    ((i++ % sample == 0)) && cp "$f" "$scratch/sample/"
  done
  inputs=("$scratch/new" "$scratch/sample")
fi
[[ -d $dir/regressions ]] && inputs+=("$dir/regressions")

"$bin" "${flags[@]}" -runs="$runs" -seed=1 -print_final_stats=1 \
  -artifact_prefix="$findings/" "${inputs[@]}"
