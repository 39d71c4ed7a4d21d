#!/bin/sh
# The peer board in raw Box2D (inkwall_peer_bench) and in the JavaScript engines, in turn, ROUNDS times;
# prints each one's median ms/step and its ratio to raw Box2D's median from the same run.
#   npm ci && ./peers.sh ../../../build/inkwall_peer_bench [ROUNDS]     (pin it: taskset -c N ./peers.sh ...)
set -eu
here=$(dirname "$0")
bench=${1:?usage: peers.sh PATH/TO/inkwall_peer_bench [ROUNDS]}
rounds=${2:-5}
engines="planck core wasm"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
while [ "$i" -lt "$rounds" ]; do
  i=$((i + 1))
  "$bench" --rounds 1 | sed -n 's/^median: raw \([0-9.]*\) ms\/step.*/\1/p' >>"$tmp/raw"
  for e in $engines; do
    node "$here/bench_js.js" "$e" board | sed -n 's/.*| Step mean \([0-9.]*\) .*/\1/p' >>"$tmp/$e"
  done
done
median() { sort -g "$1" | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
raw=$(median "$tmp/raw")
echo "raw Box2D $raw ms/step (median of $rounds)"
for e in $engines; do
  m=$(median "$tmp/$e")
  echo "$e $m ms/step, $(awk -v a="$m" -v b="$raw" 'BEGIN {printf "%.2f", a / b}')x raw"
done
