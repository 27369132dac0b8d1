#!/usr/bin/env bash
# Builds every libFuzzer target (clang, only the core libraries they link, in a build
# folder of its own) and runs each for a while on its seed corpus. A target that no
# longer compiles, or a run that finds a crash, a hang, a sanitizer report or a
# broken check, fails the script.
#
# New inputs go into a scratch folder in the build folder, never into fuzz/corpus;
# the input of a fault is kept as build-fuzz/artifacts/<target>/crash-..., and the
# output of every run as build-fuzz/logs/<target>.log.
#
# Needs clang and libFuzzer: "tools/setup.sh fuzz" installs them.
#   SKIAGRAF_FUZZ_BUILD_DIR  build folder (build-fuzz)
#   SKIAGRAF_FUZZ_SECONDS    run time of each target (60)
#   SKIAGRAF_FUZZ_TARGETS    the targets to run, blank-separated (all)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build=${SKIAGRAF_FUZZ_BUILD_DIR:-$here/build-fuzz}
seconds=${SKIAGRAF_FUZZ_SECONDS:-60}

# target, seed folder(s) under fuzz/corpus, dictionary, longest input
table=(
  "skiagraf-fuzz-settings settings settings.dict 8192"
  "skiagraf-fuzz-design design,settings settings.dict 8192"
  "skiagraf-fuzz-dates dates dates.dict 4096"
  "skiagraf-fuzz-dxf dxf dxf.dict 4096"
  "skiagraf-fuzz-ele ele horizon.dict 65536"
  "skiagraf-fuzz-asc asc horizon.dict 8192"
  "skiagraf-fuzz-map map map.dict 16384"
)
wanted=${SKIAGRAF_FUZZ_TARGETS:-}

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

start=$(date +%s)
# -O1 with line tables: quick to build, still fast to run, and the sanitizers' stacks
# name the lines.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
      -DSKIAGRAF_BUILD_FUZZ=ON >/dev/null
targets=()
for row in "${table[@]}"; do
  read -r target _ <<<"$row"
  targets+=("$target")
done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
built=$(date +%s)
echo "Fuzz targets built: $((built - start)) s"

failed=()
for row in "${table[@]}"; do
  read -r target seeds dict maxlen <<<"$row"
  if [ -n "$wanted" ] && [[ " $wanted " != *" $target "* ]]; then continue; fi
  scratch="$build/scratch/$target"
  artifacts="$build/artifacts/$target"
  rm -rf "$scratch" "$artifacts"
  mkdir -p "$scratch" "$artifacts" "$build/logs"
  seedDirs=()
  IFS=, read -r -a names <<<"$seeds"
  for name in "${names[@]}"; do seedDirs+=("$here/fuzz/corpus/$name"); done
  log="$build/logs/$target.log"
  status=0
  # The first folder receives the new inputs; the seed folders are only read.
  "$build/fuzz/$target" "$scratch" "${seedDirs[@]}" -dict="$here/fuzz/$dict" -max_len="$maxlen" \
      -timeout=25 -rss_limit_mb=2560 -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" >"$log" 2>&1 || status=$?
  figures=$(grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" |
            sed 's/^stat:://' | tr -s ' \n' ' ' || true)
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "FAILED $target (exit $status): $figures"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.* fuzzer: |.*runtime error:|artifact_prefix|Test unit written)' "$log" | head -20 || true
    echo "  log: $log"
  else
    echo "ok     $target: $figures"
  fi
done
echo "Fuzz step: $(($(date +%s) - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
  echo "Failed fuzz targets: ${failed[*]}" >&2
  exit 1
fi
