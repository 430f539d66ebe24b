#!/bin/sh
# Monkey seeds from one start station, in order, until one of them has seen
# SCENE; every seed run must pass, and the range fails if none saw it.
#   covers.sh GAME STATION SCENE EVENTS OUTDIR SEED...
game=$1 station=$2 scene=$3 events=$4 out=$5
shift 5
for seed in "$@"; do
  log="$out/start$station-seed$seed.log"
  "$game" --headless --monkey --start-at "$station" --seed "$seed" --events "$events" \
    --replay-out "$out/start$station-seed$seed.script" >"$log" 2>&1 || { cat "$log"; exit 1; }
  cat "$log"
  grep -q "scenes seen: .*\\b$scene\\b" "$log" && exit 0
done
echo "monkey: no seed of $* from station $station reached $scene"
exit 1
