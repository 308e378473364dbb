#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan; build/fuzz) and runs them.
#
#   scripts/fuzz.sh --smoke                 the short, repeatable run of every target (./test)
#   scripts/fuzz.sh --minutes N [--jobs J] [--target NAME]...
#       runs the targets (all, or the named ones) at once for N minutes on J cores (all by
#       default, shared out between the targets), then merges the inputs that reach new code
#       into each fuzz/NAME/corpus, minimised. Findings are kept under build/fuzz/runs/ and listed;
#       the exit code is 1 when there are any.
#   ROTLAN_FUZZ_BUILD=DIR picks the build folder (build/fuzz by default), so that a long run keeps
#   its binaries while ./test rebuilds build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '4,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

mode="" minutes=0 jobs=$(nproc) targets=()
while (($#)); do
  case $1 in
    --smoke) mode=smoke ;;
    --minutes) mode=long minutes=${2:?}; shift ;;
    --jobs) jobs=${2:?}; shift ;;
    --target) targets+=("${2:?}"); shift ;;
    *) usage ;;
  esac
  shift
done
[[ -n $mode ]] || usage
[[ $minutes =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage

build=${ROTLAN_FUZZ_BUILD:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DROTLAN_FUZZ=ON >/dev/null
# Only the named targets are built: a long run's other binaries stay as they are.
build_targets=()
for t in "${targets[@]}"; do build_targets+=(--target "fuzz_$t"); done
cmake --build "$build" -j "$jobs" "${build_targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [[ $mode == smoke ]]; then
  filter=()
  if ((${#targets[@]})); then
    filter=(-R "^fuzz_($(IFS='|'; echo "${targets[*]}"))\$")
  fi
  exec ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 "${filter[@]}"
fi

if ((${#targets[@]} == 0)); then
  for d in fuzz/*/corpus; do targets+=("$(basename "$(dirname "$d")")"); done
fi

# The flags every run of a target takes: its flags file and its dictionary.
target_flags() {
  local dir=fuzz/$1 line
  if [[ -f $dir/flags ]]; then
    while read -r line; do
      [[ -z $line || $line == \#* ]] || echo "$line"
    done <"$dir/flags"
  fi
  [[ -f $dir/dict ]] && echo "-dict=$dir/dict"
  return 0
}

count=${#targets[@]}
run=$build/runs/$(date +%Y%m%d-%H%M%S)
echo "fuzzing ${targets[*]} for $minutes min on $jobs cores; logs in $run"
pids=()
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  bin=$build/fuzz/$t/fuzz_$t
  [[ -x $bin ]] || { echo "no fuzz target $t" >&2; exit 2; }
  # Cores shared out, the first targets taking the remainder; at least one each.
  workers=$((jobs / count + (i < jobs % count ? 1 : 0)))
  ((workers >= 1)) || workers=1
  mkdir -p "$run/$t/new" "$run/$t/findings"
  inputs=("$run/$t/new" "fuzz/$t/corpus")
  [[ -d fuzz/$t/regressions ]] && inputs+=("fuzz/$t/regressions")
  mapfile -t flags < <(target_flags "$t")
  "$bin" "${flags[@]}" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -timeout=10 -max_total_time=$((minutes * 60)) -print_final_stats=1 \
    -artifact_prefix="$run/$t/findings/" "${inputs[@]}" >"$run/$t/log" 2>&1 &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid" || true; done

status=0
printf '%-12s %12s %8s %8s %8s %9s\n' target inputs edges features corpus findings
for t in "${targets[@]}"; do
  bin=$build/fuzz/$t/fuzz_$t
  mapfile -t flags < <(target_flags "$t")
  # A minimised merge of the old corpus and the new inputs replaces the corpus: the fewest inputs
  # that reach every edge reached (hit counts left out, which keeps it a few hundred files).
  merged=$run/$t/merged
  mkdir -p "$merged"
  "$bin" "${flags[@]}" -use_counters=0 -merge=1 "$merged" "fuzz/$t/corpus" "$run/$t/new" >"$run/$t/merge.log" 2>&1 || {
    echo "merge of $t failed, see $run/$t/merge.log" >&2
    status=1
    continue
  }
  if compgen -G "$merged/*" >/dev/null; then
    rm -f "fuzz/$t/corpus"/*
    cp "$merged"/* "fuzz/$t/corpus/"
  fi
  # The last status line of a fork run: "#N: cov: E ft: F corp: C ...".
  stats=$(grep -E '^#[0-9]+: cov: ' "$run/$t/log" | tail -1 || true)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$stats")
  edges=$(sed -E 's/.* cov: ([0-9]+).*/\1/' <<<"$stats")
  features=$(sed -E 's/.* ft: ([0-9]+).*/\1/' <<<"$stats")
  findings=$(find "$run/$t/findings" -type f | wc -l)
  ((findings == 0)) || status=1
  printf '%-12s %12s %8s %8s %8s %9s\n' "$t" "${execs:-?}" "${edges:-?}" "${features:-?}" \
    "$(ls "fuzz/$t/corpus" | wc -l)" "$findings"
done
if ((status)); then
  echo "findings (inputs to reproduce with build/fuzz/fuzz/NAME/fuzz_NAME FILE):"
  find "$run" -path '*/findings/*' -type f
fi
exit "$status"
