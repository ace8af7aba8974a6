#!/usr/bin/env bash
# Builds the fuzz targets with clang (build-fuzz/, every library with the sanitizers) and runs
# each for SECONDS (60 by default), one after the other. The seeds are the samples, the test
# fixtures and every input that once made a target fail (tests/fixtures/fuzz/<target>/); what
# the fuzzer learns stays in build-fuzz/corpus/<target>/ for the next run. An input that makes
# a target fail is written to build-fuzz/trouvailles/<target>/ and the script exits non-zero:
# fix the fault, then keep the input in tests/fixtures/fuzz/<target>/ (the tests replay it).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: tag arbre diagramme logigramme logigramme_v1
# Environment: JOBS (parallel compile jobs, default the number of cores), FUZZ_NICE (niceness),
# FUZZ_TIMEOUT (seconds an input may take, 10 by default; more on a machine busy with builds).
set -euo pipefail
cd "$(dirname "$0")/.."
racine=$(pwd)
duree=${1:-60}
shift || true
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(tag arbre diagramme logigramme logigramme_v1)
jobs=${JOBS:-$(nproc)}
construction=$racine/build-fuzz

CC=clang CXX=clang++ cmake -S . -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANNE_FUZZ=ON \
  -DORVANNE_TESTS=OFF -DORVANNE_BENCH=OFF >/dev/null
cmake --build "$construction" -j"$jobs" --target $(printf 'fuzz_%s ' "${cibles[@]}")

# The seeds of a target: files of its extension from the samples and the fixtures, the
# flowcharts split by format (the first format starts with its version line).
graines() {
  local cible=$1 dossier=$construction/graines/$1
  rm -rf "$dossier"
  mkdir -p "$dossier"
  local motif
  case $cible in
    tag) motif='*.abf *.dge *.lgm' ;;
    arbre) motif='*.abf' ;;
    diagramme) motif='*.dge' ;;
    logigramme | logigramme_v1) motif='*.lgm' ;;
  esac
  local n=0
  while IFS= read -r -d '' f; do
    if [ "$cible" = logigramme ] && head -c 7 "$f" | grep -q '"1.0.0"'; then continue; fi
    if [ "$cible" = logigramme_v1 ] && ! head -c 7 "$f" | grep -q '"1.0.0"'; then continue; fi
    n=$((n + 1))
    cp "$f" "$dossier/graine_$n"
  done < <(for m in $motif; do find exemples tests/fixtures -path tests/fixtures/fuzz -prune -o -type f -name "$m" -print0; done)
  if [ -d "tests/fixtures/fuzz/$cible" ]; then cp tests/fixtures/fuzz/"$cible"/* "$dossier"/ 2>/dev/null || true; fi
}

dictionnaire() {
  case $1 in
    *) echo "$racine/fuzz/$1.dict" ;;
  esac
}

echec=0
for cible in "${cibles[@]}"; do
  graines "$cible"
  mkdir -p "$construction/corpus/$cible" "$construction/trouvailles/$cible"
  echo "== fuzz_$cible : ${duree} s"
  if ! (cd "$construction" && TMPDIR=$construction LSAN_OPTIONS="suppressions=$racine/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}" nice -n "${FUZZ_NICE:-10}" "$construction/fuzz/fuzz_$cible" \
        -max_total_time="$duree" -timeout="${FUZZ_TIMEOUT:-10}" -rss_limit_mb=2048 -max_len=65536 \
        -dict="$(dictionnaire "$cible")" -artifact_prefix="$construction/trouvailles/$cible/" \
        -print_final_stats=1 "$construction/corpus/$cible" "$construction/graines/$cible" 2>&1 |
        grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)|stat::number_of_executed_units|ERROR|SUMMARY|Test unit written|==[0-9]+==' ; \
        exit "${PIPESTATUS[0]}"); then
    echo "fuzz_$cible : échec, entrée dans $construction/trouvailles/$cible/"
    echec=1
  fi
done
exit $echec
