#!/usr/bin/env bash
# One bounded fuzz run: TARGET CORPUS WORK SECONDS [LIBFUZZER OPTIONS...]
# New inputs land in WORK/new, crashes in WORK/ (named crash-..., leak-...,
# oom-..., timeout-...), so the committed corpus is only read.
set -euo pipefail
target=$1 corpus=$2 work=$3 seconds=$4
shift 4
mkdir -p "$work/new"
exec "$target" "$@" -max_total_time="$seconds" -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/new" "$corpus"
